#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float _Amount) {
    m_FillAmount = std::isnan(_Amount) ? 0.f : std::clamp(_Amount, 0.f, 1.f);
}

void Image::SetPixelsPerUnitMultiplier(float _Multiplier) {
    // The smallest multiplier keeps corners at most a hundred times their drawn size.
    constexpr float c_MinMultiplier = 0.01f;
    m_PixelsPerUnitMultiplier = _Multiplier > c_MinMultiplier ? _Multiplier : c_MinMultiplier;
}

} // namespace engine

#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float _Amount) {
    m_FillAmount = std::isnan(_Amount) ? 0.f : std::clamp(_Amount, 0.f, 1.f);
}

} // namespace engine

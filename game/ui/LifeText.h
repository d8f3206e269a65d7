#pragma once

#include "engine/core/Ref.h"
#include "game/ui/LifeVisual.h"

#include <cstdint>
#include <string>

namespace engine {
class TextLabel;
}

namespace game {

/// A life shown as text, in one of three forms.
class LifeText : public LifeVisual {
public:
    enum class DisplayMode : std::int32_t {
        LIFE = 0,                ///< "250"
        LIFE_AND_TOTAL_LIFE = 1, ///< "250/1300"
        LIFE_PERCENT = 2,        ///< "19%"
    };

    using LifeVisual::LifeVisual;

    void SetParts(engine::TextLabel* _LifeText, DisplayMode _DisplayMode);

    void SetLife(float _Life, float _TotalLife) override;

    /// The text for a life in a mode, each number rounded half to even.
    static std::string Format(DisplayMode _Mode, float _Life, float _TotalLife);

private:
    engine::Ref<engine::TextLabel> m_LifeText;
    DisplayMode m_DisplayMode = DisplayMode::LIFE;
};

} // namespace game

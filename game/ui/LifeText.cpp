/*
 * Turns a life and its total into the text of one label. The text is built by a static function
 * that needs no label, and an update without a label does nothing.
 */
#include "game/ui/LifeText.h"

#include "engine/math/Rounding.h"
#include "engine/ui/TextLabel.h"

namespace game {

void LifeText::SetParts(engine::TextLabel* _LifeText, DisplayMode _DisplayMode) {
    m_LifeText = engine::Ref<engine::TextLabel>(_LifeText);
    m_DisplayMode = _DisplayMode;
}

std::string LifeText::Format(DisplayMode _Mode, float _Life, float _TotalLife) {
    switch (_Mode) {
    case DisplayMode::LIFE_AND_TOTAL_LIFE:
        return std::to_string(engine::RoundHalfToEven(_Life)) + "/" +
               std::to_string(engine::RoundHalfToEven(_TotalLife));
    case DisplayMode::LIFE_PERCENT: {
        // A total of 0 reads as 0% rather than a division by zero.
        const double share = _TotalLife != 0.f ? static_cast<double>(_Life) / _TotalLife * 100.0 : 0.0;
        // Halves go to the even neighbour: 1 of 8 is 12.5 and shows "12%", while 3 of 8 is 37.5
        // and shows "38%".
        return std::to_string(engine::RoundHalfToEven(share)) + "%";
    }
    case DisplayMode::LIFE:
    default:
        return std::to_string(engine::RoundHalfToEven(_Life));
    }
}

void LifeText::SetLife(float _Life, float _TotalLife) {
    if (engine::TextLabel* text = m_LifeText.Get()) {
        text->SetText(Format(m_DisplayMode, _Life, _TotalLife));
    }
}

} // namespace game

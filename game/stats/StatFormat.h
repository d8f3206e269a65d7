#pragma once

namespace engine {
class JsonReader;
}

namespace game {

/// How a stat value is shown to the player.
struct StatFormat {
    /// Shown as a percentage (0.25 as 25 %).
    bool m_ToPercent = false;
    /// A "+" in front of positive values.
    bool m_DisplaySign = false;
    /// Digits after the decimal point.
    int m_DigitCount = 0;

    /// Reads the three fields, each optional with the defaults above; a negative digit count is recorded.
    static StatFormat Read(const engine::JsonReader& _Reader);
};

} // namespace game

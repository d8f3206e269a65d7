#include "game/stats/StatFormat.h"

#include "engine/resources/JsonReader.h"

namespace game {

StatFormat StatFormat::Read(const engine::JsonReader& _Reader) {
    StatFormat format;
    format.m_ToPercent = _Reader.Optional<bool>("m_ToPercent", false);
    format.m_DisplaySign = _Reader.Optional<bool>("m_DisplaySign", false);
    // Digits shown after the point: a float holds about seven.
    format.m_DigitCount = _Reader.Optional<int>("m_DigitCount", 0, engine::ContentRange<int>{0, 7});
    return format;
}

} // namespace game

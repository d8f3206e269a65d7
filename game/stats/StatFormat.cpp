#include "game/stats/StatFormat.h"

#include "engine/resources/JsonReader.h"

namespace game {

StatFormat StatFormat::Read(const engine::JsonReader& _Reader) {
    StatFormat format;
    format.m_ToPercent = _Reader.Optional<bool>("m_ToPercent", false);
    format.m_DisplaySign = _Reader.Optional<bool>("m_DisplaySign", false);
    format.m_DigitCount = _Reader.Optional<int>("m_DigitCount", 0);
    if (format.m_DigitCount < 0) {
        _Reader.Child("m_DigitCount").Fail("a digit count of 0 or more");
        format.m_DigitCount = 0;
    }
    return format;
}

} // namespace game

#include "game/stats/TempStatModifier.h"

#include "engine/resources/JsonReader.h"
#include "game/stats/StatRange.h"

namespace game {

TempStatModifier TempStatModifier::Read(const engine::JsonReader& _Reader) {
    TempStatModifier modifier;
    modifier.m_Key = _Reader.Required<std::string>("m_Key");
    if (_Reader.Has("m_Key") && !FindStatRange(modifier.m_Key)) {
        _Reader.Child("m_Key").Fail(DescribeKnownStatNames());
    }
    modifier.m_Identifier = _Reader.Optional<int>("m_Identifier", 0);
    modifier.m_ModifierType = ReadModifierType(_Reader.Child("m_ModifierType"));
    // An offset, a factor or a value that replaces the stat: finite and within what a stat can hold.
    modifier.m_Value = _Reader.Required<float>("m_Value", engine::ContentRange<float>{-1e7f, 1e7f});
    return modifier;
}

} // namespace game

#include "game/stats/TempStatModifier.h"

#include "engine/resources/JsonReader.h"

namespace game {

TempStatModifier TempStatModifier::Read(const engine::JsonReader& _Reader) {
    TempStatModifier modifier;
    modifier.m_Key = _Reader.Required<std::string>("m_Key");
    modifier.m_Identifier = _Reader.Optional<int>("m_Identifier", 0);
    modifier.m_ModifierType = ReadModifierType(_Reader.Child("m_ModifierType"));
    modifier.m_Value = _Reader.Required<float>("m_Value");
    return modifier;
}

} // namespace game

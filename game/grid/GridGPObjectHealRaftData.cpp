#include "game/grid/GridGPObjectHealRaftData.h"

namespace game {

namespace {

/// A share above this would heal more than ten times the raft's life in one tick: surely a typing slip.
constexpr float c_MaxTickValue = 10.f;
/// The pulse may swell an object to at most this many times its size, or shrink it to nothing.
constexpr float c_MaxPulseFactor = 10.f;

} // namespace

GridGPObjectHealRaftData GridGPObjectHealRaftData::Read(const engine::JsonReader& _Reader) {
    GridGPObjectHealRaftData data;
    data.ReadEntityFields(_Reader);
    data.m_Icon = _Reader.Required<std::string>("m_Icon");
    data.m_TickDuration = _Reader.Required<float>("m_TickDuration");
    if (_Reader.Has("m_TickDuration") && !(data.m_TickDuration > 0.f)) {
        _Reader.Child("m_TickDuration").Fail("a number of seconds above 0");
    }
    data.m_TickValue = _Reader.Required<float>("m_TickValue");
    if (_Reader.Has("m_TickValue") && !(data.m_TickValue > 0.f && data.m_TickValue <= c_MaxTickValue)) {
        _Reader.Child("m_TickValue").Fail("a share of the raft's life above 0 and at most 10");
    }
    data.m_BlockColor = _Reader.Optional("m_BlockColor", data.m_BlockColor);
    data.m_PulseDuration = _Reader.Optional("m_PulseDuration", data.m_PulseDuration);
    if (!(data.m_PulseDuration >= 0.f && data.m_PulseDuration <= data.m_TickDuration)) {
        _Reader.Child("m_PulseDuration").Fail("a number of seconds from 0 to m_TickDuration");
    }
    data.m_PulseFactor = _Reader.Optional("m_PulseFactor", data.m_PulseFactor);
    if (!(data.m_PulseFactor >= 0.f && data.m_PulseFactor <= c_MaxPulseFactor)) {
        _Reader.Child("m_PulseFactor").Fail("a scale from 0 to 10");
    }
    data.m_PulseCurve = _Reader.Optional("m_PulseCurve", data.m_PulseCurve);
    return data;
}

} // namespace game

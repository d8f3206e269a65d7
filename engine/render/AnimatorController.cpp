/*
 * Reads an animator's states and transitions from JSON and looks states up by name. States,
 * transitions and the default name are read first, and only then are the names checked, because a
 * name may refer to a state listed further down. An unknown name is reported on the field that
 * holds it, and reading goes on to the next check. Animator later uses FindState and StartState to
 * pick what a layer plays.
 */
#include "engine/render/AnimatorController.h"
#include "engine/resources/CommonRanges.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/NamedChoices.h"

namespace engine {

namespace {

/// The motions a state's "motion" names.
constexpr NamedChoices<AnimatorMotion, 6> c_MotionNames{{
    {"still", AnimatorMotion::Still},
    {"bob", AnimatorMotion::Bob},
    {"hop", AnimatorMotion::Hop},
    {"punch", AnimatorMotion::Punch},
    {"squash", AnimatorMotion::Squash},
    {"sink", AnimatorMotion::Sink},
}};

/// Records a problem on _Field when it names no state of the controller.
void CheckStateName(const AnimatorController& _Controller, const JsonReader& _Field,
                    const std::string& _Name) {
    // An empty name passes, because it has a meaning of its own: any state for "from", holding the
    // last pose for "next", and the first state for "default".
    if (!_Name.empty() && _Controller.FindState(_Name) == nullptr) {
        _Field.Fail("the name of a state of this animator");
    }
}

} // namespace

std::optional<AnimatorMotion> AnimatorMotionFromName(std::string_view _Name) {
    // FindChoice gives a null pointer for an unknown name, which becomes an empty optional that
    // Read reports as a problem.
    const auto* motion = FindChoice(c_MotionNames, _Name);
    return motion != nullptr ? std::optional(motion->value) : std::nullopt;
}

AnimatorState AnimatorState::Read(const JsonReader& _Reader) {
    AnimatorState state;
    state.name = _Reader.Required<std::string>("name");
    // The normalised time of a state divides by its duration.
    state.duration = _Reader.Required<float>("duration", ranges::c_Duration);
    state.loop = _Reader.Optional<bool>("loop", false);
    state.next = _Reader.Optional<std::string>("next", "");
    const std::string motion = _Reader.Optional<std::string>("motion", "still");
    if (const auto known = AnimatorMotionFromName(motion)) {
        state.motion = *known;
    } else {
        // The problem is put on the "motion" field together with the accepted names, and the state
        // keeps its initial motion, Still.
        _Reader.Child("motion").Fail(OneOf(c_MotionNames));
    }
    return state;
}

AnimatorTransition AnimatorTransition::Read(const JsonReader& _Reader) {
    AnimatorTransition transition;
    transition.trigger = _Reader.Required<std::string>("trigger");
    transition.to = _Reader.Required<std::string>("to");
    transition.from = _Reader.Optional<std::string>("from", "");
    // An animator plays a handful of layers at most; each one is a state kept per model.
    transition.layer = _Reader.Optional<int>("layer", 0, ContentRange<int>{0, 16});
    // The layer's upper bound also limits memory: playing on layer 3 makes an animator create
    // layers 0 to 3.
    return transition;
}

AnimatorController AnimatorController::Read(const JsonReader& _Reader) {
    AnimatorController controller;
    controller.states = _Reader.Required<std::vector<AnimatorState>>("states");
    controller.transitions = _Reader.Optional<std::vector<AnimatorTransition>>("transitions", {});
    controller.defaultState = _Reader.Optional<std::string>("default", "");
    CheckStateName(controller, _Reader.Child("default"), controller.defaultState);
    for (std::size_t index = 0; index < controller.transitions.size(); ++index) {
        const AnimatorTransition& transition = controller.transitions[index];
        // The element index is part of the field, so a problem points at the exact transition.
        const JsonReader field = _Reader.Child("transitions").Element(index);
        CheckStateName(controller, field.Child("from"), transition.from);
        CheckStateName(controller, field.Child("to"), transition.to);
    }
    for (std::size_t index = 0; index < controller.states.size(); ++index) {
        const JsonReader field = _Reader.Child("states").Element(index);
        CheckStateName(controller, field.Child("next"), controller.states[index].next);
    }
    return controller;
}

// With duplicate names the first state wins, and a later one cannot be reached by name. The
// pointer leads into the states vector, so changing that vector can leave it dangling.
const AnimatorState* AnimatorController::FindState(std::string_view _Name) const {
    for (const AnimatorState& state : states) {
        if (state.name == _Name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorController::StartState() const {
    // An empty default is ruled out explicitly, as it could otherwise match a state with an empty
    // name. A default that matches no state also falls back to the first state.
    if (const AnimatorState* named = FindState(defaultState); named != nullptr && !defaultState.empty()) {
        return named;
    }
    return states.empty() ? nullptr : &states.front();
}

} // namespace engine

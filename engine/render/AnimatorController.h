#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader;

/// How a state moves its object while it plays. Animations are procedural: the window turns the motion
/// and the state's normalised time into a small offset and scale of the animated object (see PoseFor).
enum class AnimatorMotion {
    Still,  ///< no movement
    Bob,    ///< rises and falls gently once per cycle (idle, floating)
    Hop,    ///< jumps up and lands once per cycle (moving)
    Punch,  ///< swells and returns (attacking)
    Squash, ///< flattens and springs back (being hit)
    Sink,   ///< shrinks and sinks away (dying)
};

/// One state of an animator: its name, how long one play lasts, whether it repeats, the state that
/// follows a play that does not repeat (empty: it holds its last pose), and its motion.
struct AnimatorState {
    std::string name;
    float duration = 1.f;
    bool loop = false;
    std::string next;
    AnimatorMotion motion = AnimatorMotion::Still;

    /// Reads {"name", "duration", "loop"?, "next"?, "motion"?}; the motion by its lower-case name.
    static AnimatorState Read(const JsonReader& _Reader);
};

/// A trigger that moves a layer from one state (or from any state, when `from` is empty) to another.
struct AnimatorTransition {
    std::string trigger;
    std::string from;
    std::string to;
    int layer = 0;

    /// Reads {"trigger", "to", "from"?, "layer"?}.
    static AnimatorTransition Read(const JsonReader& _Reader);
};

/// The states and transitions an animator plays, authored in content. Every layer starts in the
/// default state (the first state when none is named).
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    /// Reads {"states": [...], "transitions"?: [...], "default"?}. Transitions and the default must name
    /// states of the controller; a name that does not is recorded against its field.
    static AnimatorController Read(const JsonReader& _Reader);

    const AnimatorState* FindState(std::string_view _Name) const;
    /// The state a layer starts in: the default one, else the first, else none.
    const AnimatorState* StartState() const;
};

/// The motion named in content ("still", "bob", "hop", "punch", "squash", "sink"), or nothing.
std::optional<AnimatorMotion> AnimatorMotionFromName(std::string_view _Name);

} // namespace engine

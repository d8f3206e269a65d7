#pragma once

#include "platform/common/PointerGesture.h"
#include "platform/common/PreparationPlan.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
class EngineContext;
}

namespace platform {

/// What the bot did, by kind of gesture.
struct BotStats {
    int mergeDrags = 0;
    int placeDrags = 0;
    int pieceDrags = 0;
    int rerollTaps = 0;
    int reviveDrags = 0;
    int cardPicks = 0;
    int tutorialGestures = 0;
    /// Taps on the preparation screen.
    PreparationTaps preparation;

    nlohmann::json ToJson() const;
};

/// A simple player for headless runs that plays the fight only through the engine's pointer, as a
/// person would: it looks at the board and the grid, then presses on an item's screen point, moves the
/// pointer over a few frames and releases it over a cell or an equal object, or taps the reroll button.
/// While a tutorial step shows its overlay, it follows the tutorial as a new player would. Otherwise, by
/// preference it merges equal objects, then places grid objects on free raft cells, then places
/// new-slot pieces where they fit, and rerolls when nothing on the board fits and it can pay; when every
/// ally unit is dead and nothing else can be done, it picks up a fallen unit's object and puts it back,
/// which brings fresh units onto its planks. Between waves it taps a card of the card choice. It uses no
/// randomness, so a seed gives the same game every time.
class BotPlayer {
public:
    /// Frames over which a drag moves the pointer, and frames of rest after each gesture and after
    /// finding nothing to do.
    static constexpr int c_MoveFrames = 6;
    static constexpr int c_RestFrames = 6;
    static constexpr int c_IdleFrames = 30;

    /// Sets the pointer for the frame about to run; call it before every frame.
    void BeforeFrame(engine::EngineContext& _Context);
    const BotStats& GetStats() const { return m_Stats; }

private:
    /// The next gesture worth making in the fight, or none.
    std::optional<PointerGesture> Plan();
    /// While the intro shows its overlay the bot does only what it teaches: the validation button, the
    /// highlight to tap, or the taught drag, read from the tutorial's public state. The upgrade tutorial
    /// of the preparation screen is followed by the preparation plan.
    static bool IsTutorialShown();
    std::optional<PointerGesture> PlanTutorial();
    /// The next gesture worth making on the preparation screen, or none.
    std::optional<PointerGesture> PlanPreparation();
    /// While a card choice is open: taps the card it wants once the cards can be pressed (a heal when the
    /// raft is below half life, else the first stat card, else coins). True while a choice is open.
    bool PickCard();

    std::optional<PointerGesture> m_Gesture;
    PointerSample m_Pointer;
    int m_RestFrames = 0;
    BotStats m_Stats;
};

} // namespace platform

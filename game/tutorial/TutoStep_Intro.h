#pragma once

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/tutorial/TutoStep.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace game {

class ChoiceItem;
class GridGPEntity;
class TutoView;
class GridGPObject;
class GridGPSlot;

/// The intro tutorial of the very first fight. It stops time, greets the player, then teaches the two
/// prepared boards of offers one item at a time: a hand shows where to drag the item (onto a given cell
/// of the raft's grid, or onto an equal object to merge), only that item can be taken and, for a cell,
/// only that cell accepts it. Between the boards the player is made to press the reroll button, which
/// deals the second board. When the last item of the second board is placed the overlay goes, the step
/// is saved as done and time runs again.
class TutoStep_Intro : public TutoStep {
public:
    enum class Phase : std::int32_t {
        Intro = 0,
        FirstBoard = 1,
        Reroll = 2,
        SecondBoard = 3,
        End = 4,
    };

    enum class RuleType : std::int32_t {
        /// The item must be dropped on one given cell.
        Coords = 0,
        /// The item must be merged into an equal object already on the grid.
        Merge = 1,
    };

    /// What one taught item must do.
    struct BoardRule {
        RuleType m_RuleType = RuleType::Coords;
        glm::ivec2 m_Coords{0, 0};

        static BoardRule Read(const engine::JsonReader& _Reader);
    };

    /// The authored texts, rules and highlight sizes.
    struct Settings {
        glm::vec2 m_BoardMaskSize{0.f};
        TutoLine m_IntroLine;
        std::vector<TutoLine> m_FirstBoardLines;
        std::vector<BoardRule> m_FirstBoardRules;
        TutoLine m_RerollLine;
        glm::vec2 m_RerollMaskSize{0.f};
        std::vector<TutoLine> m_SecondBoardLines;
        std::vector<BoardRule> m_SecondBoardRules;

        static Settings Read(const engine::JsonReader& _Reader);
    };

    using TutoStep::TutoStep;

    void SetSettings(Settings _Settings) { m_Settings = std::move(_Settings); }
    const Settings& GetSettings() const { return m_Settings; }

    /// Stops time and greets the player.
    void Play() override;
    /// Saves the step as done, then lets time run again (unless something else still holds the game
    /// paused) and leaves the overlay's and the input's events.
    void End() override;

    // Handlers.
    /// The overlay's validation button: moves on from the greeting.
    void OnValidationButton();
    /// A tap inside the highlight over the reroll button: rerolls and teaches the second board.
    void OnRerollMaskButton(int _Param);
    /// Every release of a held item: advances when it is the taught item dropped as taught.
    void OnItemReleased(ChoiceItem* _Item, GridGPSlot* _Slot, bool _IsMerge);

    Phase GetPhase() const { return m_Phase; }
    int GetBoardLineIndex() const { return m_BoardLineIndex; }
    const std::vector<engine::Ref<ChoiceItem>>& GetBoardItems() const { return m_BoardItems; }
    /// What the line on screen teaches: the item to take, and where it goes (a cell, or the object it
    /// merges into). All empty outside the board phases.
    ChoiceItem* GetTaughtItem() const;
    GridGPSlot* GetTaughtSlot() const;
    GridGPObject* GetTaughtMergeTarget() const;

protected:
    void OnDestroy() override;

private:
    void ChangePhase(Phase _Phase);
    void PlayBoardLine(const std::vector<TutoLine>& _Lines, const std::vector<BoardRule>& _Rules);
    /// Shows the drag onto the first equal object on the grid; false when there is none yet.
    bool ShowMergeDrag(TutoView& _View, GridGPEntity& _Item);
    /// The line is played while the release of the previous item is still under way, so the object it
    /// placed joins the grid only afterwards: the merge target is looked for again one frame later.
    engine::Sequence ShowMergeDragNextFrame(Phase _Phase, int _Line);
    bool CheckItemReleased(const ChoiceItem* _Item, const GridGPSlot* _Slot, bool _IsMerge,
                           const std::vector<BoardRule>& _Rules) const;
    /// The rules of the board phase on screen, or nullptr outside them.
    const std::vector<BoardRule>* CurrentRules() const;
    /// Takes the board's items for a board phase; false when the board is empty (a reroll the player
    /// could not pay for), and the phase has nothing to teach.
    bool TakeBoardItems();
    void JoinEvents();
    void LeaveEvents();

    Settings m_Settings;
    Phase m_Phase = Phase::Intro;
    std::vector<engine::Ref<ChoiceItem>> m_BoardItems;
    int m_BoardLineIndex = 0;
    engine::Ref<GridGPSlot> m_TaughtSlot;
    engine::Ref<GridGPObject> m_TaughtMergeTarget;
    bool m_Joined = false;
};

} // namespace game

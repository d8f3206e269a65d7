#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"
#include "game/progression/ChestShardableReward.h"
#include "game/ui/PanelParts.h"
#include "game/ui/View.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
} // namespace engine

namespace game {

class ShardableRewardUI;

/// The end-of-chapter chest. Shown with its open button when a chapter won stacks of shards; the open
/// button hands the chapter's shards to the game manager, which plays them here: the screen darkens, the
/// chest slides in and grows, its lid lifts, and one reward card per kind pops out of the chest and flies
/// to its place. Then the collect button appears, which reloads the game scene. Everything runs on real
/// time, so the show plays at full speed whatever the game's time scale.
class ChestOpeningView : public View<ChestOpeningView> {
public:
    using View::View;

    /// The show's authored values, from its layout.
    struct Settings {
        /// x: alpha at the start, y: alpha at the end of the darkening.
        glm::vec2 darkFilterAlphaRange{0.f, 0.8f};
        float darkFilterAlphaDuration = 0.3f;
        glm::vec2 chestFromPos{0.f};
        glm::vec2 chestToPos{0.f};
        float chestPosDuration = 0.5f;
        float chestPosScaleFactor = 1.f;
        engine::Curve chestPosCurve;
        /// x: the lid's local y before, y: after lifting.
        glm::vec2 chestTopYRange{0.f};
        float chestTopYDuration = 0.3f;
        engine::Curve chestTopCurve;
        std::string shardableRewardUIPrefab;
        float shardableXOffset = 200.f;
        float shardableDelay = 0.2f;
        float shardableRewardScaleDuration = 0.3f;
        engine::Curve shardableRewardScaleCurve;
        float shardableRewardStartDelay = 0.2f;
        float shardableRewardDuration = 0.4f;
        engine::Curve shardableRewardCurve;
    };
    /// Every part and value the view reads from its layout file.
    static const PanelDeclaration<ChestOpeningView>& Declaration();

    /// The hidden state, a clear dark filter and no collect button.
    void Init() override;
    /// Shows the view with its open button.
    void Show() override;

    /// Starts the show of the rewards: the darkening and, beside it, the chest, its lid and the cards.
    void Play(const std::vector<ChestShardableReward>& _Rewards);
    /// The open button: hides itself, then asks the game manager to grant and play the shards. Only the
    /// first press counts.
    void OnOpenChestButton();
    /// The collect button: reloads the game scene.
    void OnCollectButton();

    void SetDarkFilterAlpha(float _Alpha);
    /// The lid's local y; its x stays and its z becomes 0.
    void SetChestTopY(float _Y);

    /// Where the i-th of n cards starts, sideways from the chest: the n start points are centred on
    /// the chest, _XOffset apart.
    static float CardStartOffset(int _Index, int _Count, float _XOffset);

    // What the show has done, for the chapter runner, the bot and tests.
    bool IsShown() const { return IsVisible(); }
    bool IsOpened() const { return m_Opened; }
    bool IsCollectShown() const;
    engine::Button* GetOpenButton() const { return m_OpenButton.Get(); }
    engine::Button* GetCollectButton() const { return m_CollectButton.Get(); }
    const std::vector<ChestShardableReward>& GetRewards() const { return m_Rewards; }
    /// The cards created so far, in reward order.
    const std::vector<engine::Ref<ShardableRewardUI>>& GetCards() const { return m_Cards; }
    const Settings& GetSettings() const { return m_Settings; }

private:
    engine::Sequence Darken();
    engine::Sequence MainSequence();
    engine::Sequence SlideChest();
    engine::Sequence LiftLid();
    engine::Sequence PlayCard(engine::Ref<ShardableRewardUI> _Card, glm::vec3 _Start, glm::vec3 _Target);
    /// Creates the i-th card at its start point, small; nullptr when its template cannot be built.
    ShardableRewardUI* CreateCard(const ChestShardableReward& _Reward, const glm::vec3& _Start);
    /// Where the i-th card lands, in the view's space; its start point when there is no place for it.
    glm::vec3 CardTarget(int _Index, const glm::vec3& _Start) const;
    glm::vec3 ChestLocalPosition() const;

    engine::Ref<engine::Image> m_DarkFilter;
    engine::Ref<engine::GameObject> m_OpenContainer;
    engine::Ref<engine::Button> m_OpenButton;
    engine::Ref<engine::GameObject> m_CollectContainer;
    engine::Ref<engine::Button> m_CollectButton;
    engine::Ref<engine::RectTransform> m_ChestContainer;
    engine::Ref<engine::RectTransform> m_ChestTopPart;
    std::vector<engine::Ref<engine::RectTransform>> m_ShardableSlots;
    Settings m_Settings;

    std::vector<ChestShardableReward> m_Rewards;
    std::vector<engine::Ref<ShardableRewardUI>> m_Cards;
    bool m_Opened = false;
};

} // namespace game

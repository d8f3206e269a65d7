/*
 * Plays the chest show as a chain of coroutines driven by unscaled frame time. The open button
 * passes through Chapter, and Play then starts two sequences side by side: Darken for the filter
 * and MainSequence for the chest, the lid, the cards and finally the collect button. Each moving
 * part goes through Animate, which turns elapsed time into a weight that the caller's closure
 * mixes between two values. The sequences share m_Settings, m_Rewards and m_Cards, and they reach
 * parts through handles that are checked at each use, since a part may be absent.
 */
#include "game/ui/ChestOpeningView.h"

#include "engine/core/EngineContext.h"
#include "engine/math/TimedProgress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Chapter.h"
#include "game/core/SoundRequests.h"
#include "game/progression/ShardableData.h"
#include "game/ui/ShardableRewardUI.h"

#include <algorithm>

namespace game {

namespace {

/// A card starts this small, as if still inside the chest.
constexpr float c_CardStartScale = 0.01f;

void SetActiveIfAlive(const engine::Ref<engine::GameObject>& _Object, bool _Active) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Active);
    }
}

// Unscaled time keeps the show moving even when the game's time scale is zero.
float RealFrameSeconds() {
    return engine::CurrentContext().time.GetUnscaledDeltaTime();
}

/// One timed animation on real time: each frame the progress grows by the frame's real duration over
/// the animation's, and _Apply gets the curve's clamped weight (the progress itself without a curve).
/// On the first frame the progress reaches 1 it gets exactly 1, and the animation ends.
template <class Apply>
engine::Sequence Animate(float _Duration, const engine::Curve* _Curve, Apply _Apply) {
    float progress = 0.f;
    while (true) {
        // Progress advances before the first _Apply, so that call is already past the start: a 0.1
        // s frame of a 0.5 s animation begins at 0.2. Callers that need the exact start pose set
        // it themselves beforehand.
        progress = engine::AdvanceProgress(progress, RealFrameSeconds(), _Duration);
        if (progress >= 1.f) {
            break;
        }
        _Apply(_Curve != nullptr ? engine::ClampedWeight(*_Curve, progress) : std::clamp(progress, 0.f, 1.f));
        // Suspends until the next frame; without it the loop would run through the whole animation
        // at once.
        co_await engine::NextFrame();
    }
    _Apply(1.f);
}

} // namespace

const PanelDeclaration<ChestOpeningView>& ChestOpeningView::Declaration() {
    using D = PanelDeclaration<ChestOpeningView>;
    // The show's values live together in m_Settings; each row reaches its own.
    const auto setting = [](auto Settings::*_Value) {
        return [_Value](ChestOpeningView & _View) -> auto& {
            return _View.m_Settings.*_Value;
        };
    };
    constexpr float c_Minute = 60.f;
    constexpr float c_Screens = 8000.f;
    static const D declaration{
        "ChestOpeningView",
        PanelRole::View,
        {D::Element("m_DarkFilter", &ChestOpeningView::m_DarkFilter),
         D::Vector("m_DarkFilterAlphaRange", setting(&Settings::darkFilterAlphaRange), 0.f, 1.f),
         D::Number("m_DarkFilterAlphaDuration", setting(&Settings::darkFilterAlphaDuration), 0.f, c_Minute),
         D::Element("m_OpenContainer", &ChestOpeningView::m_OpenContainer),
         D::Button<&ChestOpeningView::OnOpenChestButton>("m_OpenButton", &ChestOpeningView::m_OpenButton),
         D::Element("m_CollectContainer", &ChestOpeningView::m_CollectContainer),
         D::Button<&ChestOpeningView::OnCollectButton>("m_CollectButton", &ChestOpeningView::m_CollectButton),
         D::Element("m_ChestContainer", &ChestOpeningView::m_ChestContainer),
         D::Vector("m_ChestFromPos", setting(&Settings::chestFromPos), -c_Screens, c_Screens),
         D::Vector("m_ChestToPos", setting(&Settings::chestToPos), -c_Screens, c_Screens),
         D::Number("m_ChestPosDuration", setting(&Settings::chestPosDuration), 0.f, c_Minute),
         D::Number("m_ChestPosScaleFactor", setting(&Settings::chestPosScaleFactor), 0.01f, 10.f),
         D::CurveField("m_ChestPosCurve", setting(&Settings::chestPosCurve)),
         D::Element("m_ChestTopPart", &ChestOpeningView::m_ChestTopPart),
         D::Vector("m_ChestTopYRange", setting(&Settings::chestTopYRange), -c_Screens, c_Screens),
         D::Number("m_ChestTopYDuration", setting(&Settings::chestTopYDuration), 0.f, c_Minute),
         D::CurveField("m_ChestTopCurve", setting(&Settings::chestTopCurve)),
         D::Template("m_ShardableRewardUIPrefab", "ShardableRewardUI",
                     setting(&Settings::shardableRewardUIPrefab)),
         D::ElementList("m_ShardableSlots", &ChestOpeningView::m_ShardableSlots),
         D::Number("m_ShardableXOffset", setting(&Settings::shardableXOffset), -c_Screens, c_Screens),
         D::Number("m_ShardableDelay", setting(&Settings::shardableDelay), 0.f, c_Minute),
         D::Number("m_ShardableRewardScaleDuration", setting(&Settings::shardableRewardScaleDuration), 0.f,
                   c_Minute),
         D::CurveField("m_ShardableRewardScaleCurve", setting(&Settings::shardableRewardScaleCurve)),
         D::Number("m_ShardableRewardStartDelay", setting(&Settings::shardableRewardStartDelay), 0.f,
                   c_Minute),
         D::Number("m_ShardableRewardDuration", setting(&Settings::shardableRewardDuration), 0.f, c_Minute),
         D::CurveField("m_ShardableRewardCurve", setting(&Settings::shardableRewardCurve))}};
    return declaration;
}

void ChestOpeningView::Init() {
    // The built parts are given before the view is first switched on, which runs this.
    View::Init();
    SetDarkFilterAlpha(0.f);
    SetActiveIfAlive(m_CollectContainer, false);
}

// Once the chest has been opened, another Show keeps the open button hidden and leaves the filter
// and the collect button as the sequences set them.
void ChestOpeningView::Show() {
    SetActiveIfAlive(m_OpenContainer, !m_Opened);
    if (!m_Opened) {
        // Whenever the view was created, its show has not started: no darkening, no collect button.
        SetDarkFilterAlpha(0.f);
        SetActiveIfAlive(m_CollectContainer, false);
    }
    View::Show();
}

bool ChestOpeningView::IsCollectShown() const {
    const engine::GameObject* collect = m_CollectContainer.Get();
    return collect != nullptr && collect->IsActiveSelf();
}

void ChestOpeningView::SetDarkFilterAlpha(float _Alpha) {
    if (engine::Image* filter = m_DarkFilter.Get()) {
        // Only the alpha is replaced; the filter keeps its authored red, green and blue.
        glm::vec4 color = filter->GetColor();
        color.w = _Alpha;
        filter->SetColor(color);
    }
}

void ChestOpeningView::SetChestTopY(float _Y) {
    if (engine::RectTransform* lid = m_ChestTopPart.Get()) {
        const glm::vec3 local = lid->GetTransform().GetLocalPosition();
        lid->GetTransform().SetLocalPosition({local.x, _Y, 0.f});
    }
}

void ChestOpeningView::OnOpenChestButton() {
    if (m_Opened) {
        return;
    }
    // Set before Chapter is called, so a second press, or a Show triggered by that call, already
    // sees the chest as opened.
    m_Opened = true;
    RequestSound(SoundId::ChestOpen);
    SetActiveIfAlive(m_OpenContainer, false);
    if (Chapter* game = Chapter::Instance()) {
        game->OnOpenChestButton();
    }
}

void ChestOpeningView::OnCollectButton() {
    if (Chapter* game = Chapter::Instance()) {
        game->OnChestCollectButton();
    }
}

void ChestOpeningView::Play(const std::vector<ChestShardableReward>& _Rewards) {
    // Copied because MainSequence reads the rewards over many frames, when the caller's vector may
    // be gone.
    m_Rewards = _Rewards;
    StartSequence(Darken());
    StartSequence(MainSequence());
}

engine::Sequence ChestOpeningView::Darken() {
    // With the default range of 0 to 0.8, a weight of 0.5 gives an alpha of 0.4.
    const glm::vec2 range = m_Settings.darkFilterAlphaRange;
    SetDarkFilterAlpha(0.f);
    co_await Animate(m_Settings.darkFilterAlphaDuration, nullptr, [this, range](float _Weight) {
        SetDarkFilterAlpha(glm::mix(range.x, range.y, _Weight));
    });
}

engine::Sequence ChestOpeningView::MainSequence() {
    // The lid waits for the slide to finish, and the cards wait for both, so their start points
    // use the chest's final position.
    co_await SlideChest();
    co_await LiftLid();
    const int count = static_cast<int>(m_Rewards.size());
    for (int index = 0; index < count; ++index) {
        const glm::vec3 start =
            ChestLocalPosition() +
            glm::vec3(CardStartOffset(index, count, m_Settings.shardableXOffset), 0.f, 0.f);
        ShardableRewardUI* card = CreateCard(m_Rewards[static_cast<std::size_t>(index)], start);
        // A reward that yields no card is skipped without a delay. The index still advances, so
        // the other cards keep their own start points and slots.
        if (card == nullptr) {
            continue;
        }
        const engine::Ref<ShardableRewardUI> cardRef(card);
        engine::Sequence flight = PlayCard(cardRef, start, CardTarget(index, start));
        // Flights before the last index run on their own and overlap. With the default values a
        // card takes about 0.3 + 0.2 + 0.4 = 0.9 s while the next one starts after 0.2 s. The
        // flight at the last index is awaited, so the collect button comes after that card has
        // landed.
        if (index + 1 < count) {
            StartSequence(std::move(flight));
            co_await engine::WaitRealSeconds{m_Settings.shardableDelay};
        } else {
            co_await flight;
        }
    }
    SetActiveIfAlive(m_CollectContainer, true);
}

engine::Sequence ChestOpeningView::SlideChest() {
    engine::RectTransform* chest = m_ChestContainer.Get();
    // Without a chest this step ends at once and MainSequence carries on with the lid and the
    // cards.
    if (chest == nullptr) {
        co_return;
    }
    const engine::Ref<engine::RectTransform> chestRef(chest);
    const glm::vec2 from = m_Settings.chestFromPos;
    const glm::vec2 to = m_Settings.chestToPos;
    const float endScale = m_Settings.chestPosScaleFactor;
    // Puts the chest at its start position and normal size before Animate applies its first,
    // already advanced weight.
    chest->SetAnchoredPosition(from);
    chest->GetTransform().SetLocalScale(glm::vec3(1.f));
    // Built apart from the co_await: a closure that owns a handle must not be a temporary of the awaiting
    // expression, whose temporaries some compilers destroy twice.
    engine::Sequence slide =
        Animate(m_Settings.chestPosDuration, &m_Settings.chestPosCurve,
                [chestRef, from, to, endScale](float _Weight) {
                    if (engine::RectTransform* moved = chestRef.Get()) {
                        moved->SetAnchoredPosition(glm::mix(from, to, _Weight));
                        // The scale runs from 1 to the factor along the same curve as the
                        // position: with a factor of 1.5, a weight of 0.5 gives 1.25.
                        moved->GetTransform().SetLocalScale(glm::vec3(glm::mix(1.f, endScale, _Weight)));
                    }
                });
    co_await slide;
}

engine::Sequence ChestOpeningView::LiftLid() {
    const glm::vec2 range = m_Settings.chestTopYRange;
    // Closes the lid first, so the lift starts from the lower end of the range whatever pose the
    // lid had.
    SetChestTopY(range.x);
    co_await Animate(m_Settings.chestTopYDuration, &m_Settings.chestTopCurve,
                     [this, range](float _Weight) { SetChestTopY(glm::mix(range.x, range.y, _Weight)); });
}

// The parameters are taken by value because a flight started on its own outlives the loop pass
// that created it; references to that pass's locals would dangle.
engine::Sequence ChestOpeningView::PlayCard(engine::Ref<ShardableRewardUI> _Card, glm::vec3 _Start,
                                            glm::vec3 _Target) {
    // Each animation is built apart from its co_await (see SlideChest).
    engine::Sequence grow = Animate(m_Settings.shardableRewardScaleDuration,
                                    &m_Settings.shardableRewardScaleCurve, [_Card](float _Weight) {
                                        if (ShardableRewardUI* card = _Card.Get()) {
                                            card->GetTransform().SetLocalScale(
                                                glm::vec3(glm::mix(c_CardStartScale, 1.f, _Weight)));
                                        }
                                    });
    // The card reaches full size at its start point and rests there for the start delay before it
    // flies.
    co_await grow;
    co_await engine::WaitRealSeconds{m_Settings.shardableRewardStartDelay};
    engine::Sequence flight =
        Animate(m_Settings.shardableRewardDuration, &m_Settings.shardableRewardCurve,
                [_Card, _Start, _Target](float _Weight) {
                    if (ShardableRewardUI* card = _Card.Get()) {
                        card->GetTransform().SetLocalPosition(glm::mix(_Start, _Target, _Weight));
                    }
                });
    co_await flight;
    // Comes after the flight, so the sound marks each card's landing.
    RequestSound(SoundId::RewardCard);
}

ShardableRewardUI* ChestOpeningView::CreateCard(const ChestShardableReward& _Reward,
                                                const glm::vec3& _Start) {
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    // Checked before instantiating, so a reward without data or a template name the registry lacks
    // gives no card, and MainSequence moves on.
    if (_Reward.m_ShardableData == nullptr || !templates.Contains(m_Settings.shardableRewardUIPrefab)) {
        return nullptr;
    }
    auto* card = templates.Instantiate<ShardableRewardUI>(GetScene(), m_Settings.shardableRewardUIPrefab,
                                                          &GetTransform());
    if (card == nullptr) {
        return nullptr;
    }
    card->Init(*_Reward.m_ShardableData, _Reward.m_BackColor, _Reward.m_Amount);
    // The card is a child of the view, so its start and target are both local positions in the
    // view's space. It gets its place and tiny scale here, before PlayCard's first step.
    card->GetTransform().SetLocalPosition(_Start);
    card->GetTransform().SetLocalScale(glm::vec3(c_CardStartScale));
    // Skipped rewards add nothing here, so an index into m_Cards may differ from the reward's
    // index.
    m_Cards.emplace_back(card);
    return card;
}

// The integer division finds the middle card, and an even count shifts by half a step to stay
// centred. With an offset of 200, three cards start at -200, 0 and 200, and four at -300, -100,
// 100 and 300.
float ChestOpeningView::CardStartOffset(int _Index, int _Count, float _XOffset) {
    float first = -static_cast<float>(_Count / 2) * _XOffset;
    if (_Count % 2 == 0) {
        first += _XOffset / 2.f;
    }
    return first + static_cast<float>(_Index) * _XOffset;
}

glm::vec3 ChestOpeningView::CardTarget(int _Index, const glm::vec3& _Start) const {
    // The content check gives the view a place for every kind; a card without one stays where it rose.
    if (_Index >= static_cast<int>(m_ShardableSlots.size())) {
        return _Start;
    }
    const engine::RectTransform* slot = m_ShardableSlots[static_cast<std::size_t>(_Index)].Get();
    if (slot == nullptr) {
        return _Start;
    }
    // The slot may sit anywhere in the hierarchy, so its world position is converted into the
    // view's space, where the card's local position is set.
    return GetTransform().InverseTransformPoint(slot->GetTransform().GetPosition());
}

glm::vec3 ChestOpeningView::ChestLocalPosition() const {
    const engine::RectTransform* chest = m_ChestContainer.Get();
    // Without a chest the cards start around the view's origin, so the rewards can still be shown.
    return chest != nullptr ? chest->GetTransform().GetLocalPosition() : glm::vec3(0.f);
}

} // namespace game

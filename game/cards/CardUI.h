#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace engine

namespace game {

class CardData;
template <class Owner>
struct PanelDeclaration;

/// One card of the card screen: its icon, description and background colour, and a row of star slots
/// that tells how often it was picked in this chapter out of its limit. Pressed, it hands its card to
/// the card manager. A picked card pulses up to a larger size and grows its next star; a card not
/// picked darkens. Everything runs on real time, since the game is paused while the screen is up.
class CardUI : public engine::Component {
public:
    /// One star slot: the empty slot, and the filled star drawn over it.
    struct StarUI {
        engine::Ref<engine::GameObject> m_EmptyStar;
        engine::Ref<engine::GameObject> m_Star;
    };

    /// The animations' values, as its template sets them. The pulse factor is also the darkening's
    /// length in seconds.
    struct Motion {
        float pulseDuration = 0.3f;
        float pulseFactor = 1.1f;
        engine::Curve pulseCurve = engine::Curve::EaseOut();
        float starDuration = 0.3f;
        engine::Curve starCurve = engine::Curve::EaseOut();
    };

    using engine::Component::Component;

    /// The card's parts and motion in content/ui/CardUI.json; each child of the star container is a star
    /// slot, whose first child is its filled star.
    static const PanelDeclaration<CardUI>& Declaration();

    /// Shows the card (after the card's own preparation for the offer): icon, text, colour, no dark
    /// overlay, and the stars of its pick count and limit.
    void Init(CardData& _CardData);
    /// Shows the first _Count filled stars.
    void SetPickCount(int _Count);
    /// The card's button: the player picks this card.
    void OnSelect();
    CardData* GetCardData() const { return m_CardData; }
    int GetPickCount() const { return m_PickCount; }
    void SetButtonEnabled(bool _Enabled);
    bool IsButtonEnabled() const;
    /// The pulse, and the growth of the star the new pick fills when there is one left.
    void PlaySelectAnim();
    /// The darkening.
    void PlaySkipAnim();

    const std::vector<StarUI>& GetStars() const { return m_StarUIs; }
    engine::Image* GetDarkFilter() const { return m_DarkFilter.Get(); }
    engine::Image* GetIcon() const { return m_Icon.Get(); }
    engine::TextLabel* GetDescText() const { return m_DescText.Get(); }
    engine::Image* GetBackground() const { return m_Background.Get(); }
    engine::Button* GetButton() const { return m_Button.Get(); }

private:
    engine::Sequence PulseSequence();
    engine::Sequence StarSequence(engine::Ref<engine::GameObject> _Star);
    engine::Sequence DarkenSequence();

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_DescText;
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::Button> m_Button;
    std::vector<StarUI> m_StarUIs;
    Motion m_Motion;
    engine::Ref<engine::Image> m_DarkFilter;
    CardData* m_CardData = nullptr;
    int m_PickCount = 0;
};

} // namespace game

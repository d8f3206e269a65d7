#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "game/ui/View.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class CurrencyLine;
template <class Owner>
struct PanelDeclaration;

/// Short interface animations over the game: a currency line that flies from where coins were earned to
/// their counter, and a text that floats away and fades. Each is a fresh object under the container that
/// destroys itself when its animation ends; both run on real time, so they play during pauses.
class UIFeedbacksView : public View<UIFeedbacksView> {
public:
    using View::View;

    /// How the view plays, as its template sets it.
    struct Settings {
        std::string currencyLinePrefab;
        std::string textFeedbackPrefab;
        float currencyDuration = 1.f;
        engine::Curve currencyCurve = engine::Curve::Linear();
        float currencyScaleFactor = 1.f;
        engine::Curve currencyScaleCurve = engine::Curve::Linear();
    };
    /// The view's parts and values in content/ui/UIFeedbacksView.json.
    static const PanelDeclaration<UIFeedbacksView>& Declaration();
    /// Sets the parts of a view built without its layout.
    void SetParts(engine::RectTransform* _ContainerTr, const Settings& _Settings);

    /// Flies a currency line with the icon and count from a world point (seen by the main camera) or a
    /// screen point to a share of the container's upper-right corner. nullptr when no line could be made.
    CurrencyLine* PlayCurrencyAnim(const std::string& _Icon, int _Count, bool _WorldPos,
                                   const glm::vec3& _FromPos, const glm::vec2& _ToUIPercent);

    /// One floating text at an interface position, moving by the offset.
    void PlayTextFeedback(const std::string& _Text, const glm::vec4& _Color, const glm::vec3& _FromUIPos,
                          const glm::vec3& _TextOffset);

private:
    engine::Transform& Container() const;

    engine::Ref<engine::RectTransform> m_ContainerTr;
    Settings m_Settings;
};

} // namespace game

/*
 * Awake subscribes to the publisher kit's init event, and the first report drops that subscription
 * and loads the game scene, whatever the two consent values are.
 */
#include "game/core/Preload.h"

#include "engine/core/EngineContext.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {
// The callback holds a plain pointer, so the subscription must not outlive the component.
engine::PublisherAnalytics::OnInitFinished::CallbackType InitHandler(Preload* _Preload) {
    return engine::PublisherAnalytics::OnInitFinished::CallbackType::Bind<&Preload::OnSdkInitFinished>(
        _Preload);
}
} // namespace

void Preload::Awake() {
    m_InitFinished =
        engine::Subscription(engine::CurrentContext().analytics.onInitFinished, InitHandler(this));
}

void Preload::OnSdkInitFinished(bool /*_AdConsent*/, bool /*_AnalyticConsent*/) {
    // Only the first report loads the game.
    m_InitFinished.Reset();
    engine::LoadScene(c_GameSceneName);
}

} // namespace game

#include "game/core/Preload.h"

#include "engine/core/EngineContext.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {
engine::PublisherAnalytics::OnInitFinished::CallbackType InitHandler(Preload* _Preload) {
    return engine::PublisherAnalytics::OnInitFinished::CallbackType::Bind<&Preload::OnSdkInitFinished>(
        _Preload);
}
} // namespace

void Preload::Awake() {
    engine::CurrentContext().analytics.onInitFinished.Join(InitHandler(this));
}

void Preload::OnDestroy() {
    engine::CurrentContext().analytics.onInitFinished.Leave(InitHandler(this));
}

void Preload::OnSdkInitFinished(bool /*_AdConsent*/, bool /*_AnalyticConsent*/) {
    engine::CurrentContext().analytics.onInitFinished.Leave(InitHandler(this));
    engine::LoadScene(c_GameSceneName);
}

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/events/Subscription.h"

namespace game {

/// The bootstrap scene's one component: it waits until the publisher kit has finished initialising and
/// then loads the scene "Game".
class Preload : public engine::Component {
public:
    using engine::Component::Component;

    void OnSdkInitFinished(bool _AdConsent, bool _AnalyticConsent);

protected:
    void Awake() override;

private:
    engine::Subscription m_InitFinished;
};

} // namespace game

#pragma once

#include "game/core/SingletonMB.h"
#include "game/tutorial/TutoStep.h"

#include <string>

namespace game {

/// The tutorials. This first form holds the intro step, so the chapter flow knows whether a new player
/// goes straight into the fight; starting and playing the steps comes with the tutorial work.
class TutoManager : public SingletonMB<TutoManager> {
public:
    using SingletonMB::SingletonMB;

    const TutoStep& GetIntro() const { return m_Intro; }
    void SetIntroSaveKey(const std::string& _SaveKey) { m_Intro = TutoStep(_SaveKey); }

private:
    TutoStep m_Intro{"Intro"};
};

} // namespace game

#pragma once

#include "game/core/SingletonMB.h"
#include "game/grid/ChoiceType.h"
#include "game/tutorial/TutoStep.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class AllyUnitData;
class GridGPEntityData;

/// The tutorials. This first form holds the intro step, so the chapter flow knows whether a new player
/// goes straight into the fight, and the two scripted boards of the intro; starting and playing the
/// steps comes with the tutorial work.
class TutoManager : public SingletonMB<TutoManager> {
public:
    /// One scripted offer: an ally unit kind (ALLY_UNIT) or an entity kind (BONUS, NEW_SLOT).
    struct TutoChoice {
        ChoiceType m_ChoiceType = ChoiceType::ALLY_UNIT;
        AllyUnitData* m_UnitData = nullptr;
        const GridGPEntityData* m_EntityData = nullptr;
    };
    using ChoiceList = std::vector<TutoChoice>;

    using SingletonMB::SingletonMB;

    const TutoStep& GetIntro() const { return m_Intro; }
    void SetIntroSaveKey(const std::string& _SaveKey) { m_Intro = TutoStep(_SaveKey); }

    /// Set on the scene object: the intro's first board and the board after its reroll, in board order.
    void SetIntroChoices(ChoiceList _First, ChoiceList _Second) {
        m_IntroFirstChoices = std::move(_First);
        m_IntroSecondChoices = std::move(_Second);
    }
    const ChoiceList& GetIntroFirstChoices() const { return m_IntroFirstChoices; }
    const ChoiceList& GetIntroSecondChoices() const { return m_IntroSecondChoices; }

private:
    TutoStep m_Intro{"Intro"};
    ChoiceList m_IntroFirstChoices;
    ChoiceList m_IntroSecondChoices;
};

} // namespace game

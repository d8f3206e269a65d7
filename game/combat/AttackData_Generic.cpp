/*
 * Plays the hit effect and then the prepared damage, so that even a killing blow finds the target
 * alive when the effect is placed.
 */
#include "game/combat/AttackData_Generic.h"

namespace game {

void AttackData_Generic::PlayAttack(const glm::vec3& _FromPos) {
    if (!CanPlayAttack()) {
        return;
    }
    PlayFXOnTarget(GetHitFX(), _FromPos);
    GetTo()->TakeDamage(GetFrom(), GetDamage(), false);
}

} // namespace game

#include "game/world/Enviro.h"

namespace game {

void Enviro::Init(const EnviroData& _EnviroData) {
    m_EnviroData = _EnviroData;
}

} // namespace game

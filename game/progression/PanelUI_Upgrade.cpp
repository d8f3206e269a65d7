/*
 * Builds the panel's declaration on the first call and returns that same object on later calls.
 */
#include "game/progression/PanelUI_Upgrade.h"

#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<PanelUI_Upgrade>& PanelUI_Upgrade::Declaration() {
    static const PanelDeclaration<PanelUI_Upgrade> declaration{"PanelUI_Upgrade", PanelRole::Part, {}};
    return declaration;
}

} // namespace game

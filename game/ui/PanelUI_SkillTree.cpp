#include "game/ui/PanelUI_SkillTree.h"

#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<PanelUI_SkillTree>& PanelUI_SkillTree::Declaration() {
    static const PanelDeclaration<PanelUI_SkillTree> declaration{"PanelUI_SkillTree", PanelRole::Part, {}};
    return declaration;
}

} // namespace game

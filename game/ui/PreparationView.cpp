#include "game/ui/PreparationView.h"

#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<PreparationView>& PreparationView::Declaration() {
    static const PanelDeclaration<PreparationView> declaration{"PreparationView", PanelRole::View, {}};
    return declaration;
}

} // namespace game

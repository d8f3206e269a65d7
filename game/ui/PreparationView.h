#pragma once

#include "game/ui/View.h"

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The screen before a fight. Here it is the view the phase binding shows and hides; its panels (upgrade,
/// combat, skill tree) come with the preparation screen's own work.
class PreparationView : public View<PreparationView> {
public:
    using View::View;

    /// The screen's layout, content/ui/PreparationView.json: its element tree, no fields yet.
    static const PanelDeclaration<PreparationView>& Declaration();
};

} // namespace game

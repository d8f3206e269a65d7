/*
 * Turns a layout's helper entries into components on the built objects: the element name finds the
 * object below the panel's root, and the kind picks the component and the values it receives.
 */
#include "game/ui/UiPanels.h"

#include "game/ui/CanvasGroupTint.h"
#include "game/ui/PulseAnimUI.h"
#include "game/ui/Rotate.h"
#include "game/ui/SelfDestroy.h"

namespace game {

void AttachHelpers(engine::GameObject& _Root, const UiPanelLayout& _Layout) {
    for (const UiHelperDesc& helper : _Layout.helpers) {
        engine::GameObject* object = engine::FindDescendant(_Root, helper.element);
        // An element without an object skips this helper alone; the remaining ones are still
        // attached.
        if (object == nullptr) {
            continue;
        }
        if (helper.kind == "PulseAnimUI") {
            object->AddComponent<PulseAnimUI>().SetUp(
                PulseAnimUI::Settings{helper.playOnEnable, helper.loop, helper.exeOnUpdate,
                                      helper.scaleFactor, helper.duration, helper.curve});
        } else if (helper.kind == "Rotate") {
            object->AddComponent<Rotate>().SetUp(helper.speed);
        } else if (helper.kind == "SelfDestroy") {
            object->AddComponent<SelfDestroy>().SetDelay(helper.delay);
        } else if (helper.kind == "CanvasGroupTint") {
            // This kind takes none of the helper's values.
            object->AddComponent<CanvasGroupTint>();
        }
    }
}

} // namespace game

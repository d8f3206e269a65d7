#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElementDesc.h"
#include "game/content/GamePanels.h"
#include "game/core/FSMManager.h"
#include "game/ui/UiLayouts.h"
#include "game/ui/UiTemplates.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

/// A headless game scene holding the phase machine and the whole interface built from the real content
/// files, on a 540×960 screen.
class GameInterfaceScene : public ::testing::Test {
protected:
    GameInterfaceScene() {
        engine::EngineContext& context = m_Engine.Context();
        UiLayouts layouts;
        const engine::ContentErrors errors = LoadUiLayouts(TIDEWAKE_CONTENT_DIR, game::GamePanels(), layouts);
        EXPECT_TRUE(errors.Empty()) << errors.Describe();
        RegisterUiTemplates(context, game::GamePanels(), layouts);
        context.scenes.Register("Game", [](engine::Scene& _Scene) {
            _Scene.CreateGameObject("FSMManager").AddComponent<FSMManager>();
            engine::CurrentContext().templates.Instantiate(_Scene, c_GameInterfaceTemplate);
        });
        context.LoadSceneNow("Game");
    }

    engine::Scene& Scene() { return *m_Engine.GetScene(); }
    void Frames(int _Count) { m_Engine.StepFrames(_Count); }
    void Seconds(float _Seconds) { Frames(static_cast<int>(_Seconds * 60.f + 0.5f)); }

    /// The first object of that name in the scene, inactive ones included.
    engine::GameObject& Find(const std::string& _Name) {
        for (engine::GameObject* root : Scene().GetRootObjects()) {
            if (engine::GameObject* found = engine::FindDescendant(*root, _Name)) {
                return *found;
            }
        }
        ADD_FAILURE() << "no object " << _Name;
        return *Scene().GetRootObjects().front();
    }

    template <class T>
    T& Part(const std::string& _Name) {
        T* part = Find(_Name).GetComponent<T>();
        EXPECT_NE(part, nullptr) << _Name;
        return *part;
    }

    /// Presses and releases the pointer on the centre of the named element.
    void TapOn(const std::string& _Name) {
        const glm::vec2 centre = Part<engine::RectTransform>(_Name).GetWorldRect().Center();
        m_Engine.Context().input.SetPointer(true, centre);
        Frames(1);
        m_Engine.Context().input.SetPointer(false, centre);
        Frames(1);
    }

    engine::Engine m_Engine;
};

} // namespace game::testing

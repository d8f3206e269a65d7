#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/ClassName.h"

#include <string>

namespace game {

/// Base of every manager and screen that exists once in the loaded scene. Instance() finds it through a
/// cached class-wide lookup that searches the scene (inactive objects included) when the cache is empty
/// or holds a destroyed object, and never creates one.
template <class T>
class SingletonMB : public engine::Component {
public:
    using engine::Component::Component;

    /// The single instance of T in the loaded scene, or nullptr.
    static T* Instance() {
        // The state belongs to this thread's engine context, so no other thread reads or writes it.
        ClassState& state = State();
        if (T* cached = state.instance.Get()) {
            return cached;
        }
        return FindInstance(state);
    }

    /// The instance a component of class Needer needs. When there is none, says so in the log once per
    /// pair of classes (the needer then goes without, as it would have silently) and returns nullptr.
    template <class Needer>
    static T* NeededBy() {
        T* instance = Instance();
        if (instance == nullptr) {
            bool& reported = engine::CurrentContext().ClassWide<MissingReport<Needer>>().reported;
            if (!reported) {
                reported = true;
                engine::LogWarning(SimpleClassName<Needer>() + " needs a " + SimpleClassName<T>() +
                                   " in the scene and there is none");
            }
        }
        return instance;
    }

    /// Switches the object that carries the instance on or off.
    static void SetActive(bool _Active) {
        if (T* instance = Instance()) {
            instance->GetGameObject().SetActive(_Active);
        }
    }

    static bool IsQuitting() { return State().isQuitting; }

    /// The application is quitting.
    void OnApplicationQuit() override { State().isQuitting = true; }

protected:
    /// Hook run by the base's destruction step.
    virtual void OnDestroySpecific() {}
    void OnDestroy() override { OnDestroySpecific(); }

private:
    /// Class-wide state, one set per concrete class and engine context.
    struct ClassState {
        engine::Ref<T> instance;
        bool isQuitting = false;
    };

    /// Whether the missing instance was reported for the needer Needer.
    template <class Needer>
    struct MissingReport {
        bool reported = false;
    };

    static ClassState& State() { return engine::CurrentContext().ClassWide<ClassState>(); }

    /// The search behind Instance(), out of line so that the cached answer costs a few instructions.
    [[gnu::noinline]] static T* FindInstance(ClassState& _State) {
        engine::Scene* scene = engine::CurrentContext().GetScene();
        if (scene == nullptr) {
            return nullptr;
        }
        const std::vector<T*> found = scene->FindObjectsOfType<T>(true);
        if (found.empty()) {
            return nullptr;
        }
        _State.instance = engine::Ref<T>(found.front());
        if (found.size() >= 2) {
            engine::LogWarning("There is more than one manager of this type in this scene : " +
                               SimpleClassName<T>());
        }
        return _State.instance.Get();
    }
};

} // namespace game

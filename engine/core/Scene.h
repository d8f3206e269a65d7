#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

/// Owns the game objects of one loaded scene and runs their per-frame steps in creation order.
class Scene {
public:
    explicit Scene(std::string _Name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }

    /// Creates an empty active object at the parent's origin (or the world origin).
    GameObject& CreateGameObject(std::string _Name, Transform* _Parent = nullptr);

    /// Destroys the object and its children at the end of the frame.
    void Destroy(GameObject& _Object);
    void Destroy(Component& _Component);

    /// The per-frame steps, in order. The engine calls them; tests may too.
    void RunStarts();
    void RunUpdates();
    void RunSequences();
    void RunLateUpdates();
    /// Runs the destructions asked for during the frame, with their OnDisable and OnDestroy steps.
    void RunDestructions();

    /// Destroys every object now (used when the scene is unloaded).
    void DestroyAll();

    /// Every live component of that class, inactive objects included when asked, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool _IncludeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : m_Components) {
            auto* match = dynamic_cast<T*>(component);
            if (match == nullptr || !component->IsAlive()) {
                continue;
            }
            if (_IncludeInactive || component->GetGameObject().IsActiveInHierarchy()) {
                found.push_back(match);
            }
        }
        return found;
    }

    template <class T>
    T* FindObjectOfType(bool _IncludeInactive = false) const {
        const std::vector<T*> found = FindObjectsOfType<T>(_IncludeInactive);
        return found.empty() ? nullptr : found.front();
    }

    /// Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootObjects() const;
    int GetObjectCount() const { return static_cast<int>(m_Objects.size()); }

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& _Component);
    /// Objects destroyed together, in the order they were collected, each once.
    struct DyingObjects {
        std::vector<GameObject*> list;
        std::unordered_set<const GameObject*> members;
    };
    /// Adds the object and everything below it to _Out, each object once.
    static void CollectSubtree(GameObject& _Object, DyingObjects& _Out);
    /// Runs the end steps of the objects (with everything below them) and of the lone components, then
    /// frees them.
    void DestroyBatch(DyingObjects _Objects, const std::vector<Component*>& _Components);
    /// OnDisable, then OnDestroy, for the components from _From on; their sequences end.
    void RunEndSteps(const std::vector<Component*>& _Ending, size_t _From);

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    /// Every component that wants frame calls, in creation order.
    std::vector<Component*> m_Components;
    std::vector<Ref<Component>> m_PendingStart;
    std::vector<Ref<GameObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
};

} // namespace engine

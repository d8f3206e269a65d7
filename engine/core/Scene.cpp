#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

Scene::Scene(std::string _Name) : m_Name(std::move(_Name)) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string _Name, Transform* _Parent) {
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(_Name)));
    GameObject& created = *m_Objects.back();
    if (_Parent != nullptr) {
        created.GetTransform().SetParent(_Parent, false);
    }
    return created;
}

void Scene::Register(Component& _Component) {
    // Transforms are reached through their objects, never looked up or called each frame.
    if (dynamic_cast<Transform*>(&_Component) != nullptr) {
        return;
    }
    _Component.m_FrameCalls = _Component.WantsFrameCalls();
    m_Components.push_back(&_Component);
    if (_Component.m_FrameCalls) {
        m_PendingStart.emplace_back(&_Component);
    }
}

void Scene::Destroy(GameObject& _Object) {
    if (_Object.m_PendingDestroy || !_Object.IsAlive()) {
        return;
    }
    _Object.m_PendingDestroy = true;
    m_DestroyObjects.emplace_back(&_Object);
}

void Scene::Destroy(Component& _Component) {
    if (_Component.m_PendingDestroy || !_Component.IsAlive()) {
        return;
    }
    if (&_Component == &_Component.GetGameObject().GetTransform()) {
        Destroy(_Component.GetGameObject());
        return;
    }
    _Component.m_PendingDestroy = true;
    m_DestroyComponents.emplace_back(&_Component);
}

void Scene::RunStarts() {
    const size_t count = m_PendingStart.size();
    std::vector<Ref<Component>> waiting;
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_PendingStart[i].Get();
        if (component == nullptr || component->m_Started) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            waiting.push_back(m_PendingStart[i]);
            continue;
        }
        component->m_Started = true;
        component->Start();
    }
    // Components created during these Start steps wait for the next frame.
    waiting.insert(waiting.end(), m_PendingStart.begin() + static_cast<std::ptrdiff_t>(count),
                   m_PendingStart.end());
    m_PendingStart = std::move(waiting);
}

void Scene::RunUpdates() {
    const size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_Components[i];
        if (component->m_FrameCalls && component->IsAlive() && component->m_Started &&
            component->IsActiveAndEnabled()) {
            component->Update();
        }
    }
}

void Scene::RunSequences() {
    const size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_Components[i];
        if (component->IsAlive() && !component->m_Sequences.IsEmpty() &&
            component->GetGameObject().IsActiveInHierarchy()) {
            component->m_Sequences.ResumeReady();
        }
    }
}

void Scene::RunLateUpdates() {
    const size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_Components[i];
        if (component->m_FrameCalls && component->IsAlive() && component->m_Started &&
            component->IsActiveAndEnabled()) {
            component->LateUpdate();
        }
    }
}

void Scene::CollectSubtree(GameObject& _Object, DyingObjects& _Out) {
    // A child asked for before its parent is already there, with its own subtree.
    if (!_Out.members.insert(&_Object).second) {
        return;
    }
    _Out.list.push_back(&_Object);
    for (Transform* child : _Object.GetTransform().GetChildren()) {
        CollectSubtree(child->GetGameObject(), _Out);
    }
}

void Scene::RunDestructions() {
    // A destruction step may ask for more destructions; they run in this same pass.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        DyingObjects objects;
        for (const Ref<GameObject>& requested : std::exchange(m_DestroyObjects, {})) {
            if (GameObject* object = requested.Get()) {
                CollectSubtree(*object, objects);
            }
        }
        std::vector<Component*> components;
        for (const Ref<Component>& requested : std::exchange(m_DestroyComponents, {})) {
            Component* component = requested.Get();
            if (component != nullptr && !objects.members.contains(&component->GetGameObject())) {
                components.push_back(component);
            }
        }
        DestroyBatch(std::move(objects), components);
    }
}

void Scene::DestroyBatch(DyingObjects _Objects, const std::vector<Component*>& _Components) {
    std::vector<Component*> ending = _Components;
    std::unordered_set<const Component*> queued(_Components.begin(), _Components.end());
    size_t stepped = 0;
    // The end steps may create objects under a dying object or add components to it: they go with it, in
    // further rounds, before anything is freed.
    for (;;) {
        // Index loop: collecting new children appends to the list.
        for (size_t i = 0; i < _Objects.list.size(); ++i) {
            GameObject& object = *_Objects.list[i];
            object.m_PendingDestroy = true;
            for (Transform* child : object.GetTransform().GetChildren()) {
                CollectSubtree(child->GetGameObject(), _Objects);
            }
            for (const auto& component : object.m_Components) {
                if (queued.insert(component.get()).second) {
                    component->m_PendingDestroy = true;
                    ending.push_back(component.get());
                }
            }
        }
        if (stepped == ending.size()) {
            break;
        }
        RunEndSteps(ending, stepped);
        stepped = ending.size();
    }
    for (Component* component : ending) {
        component->MarkDestroyed();
    }
    for (GameObject* object : _Objects.list) {
        object->MarkDestroyed();
    }
    // Detach the destroyed roots from surviving parents, then free everything.
    for (GameObject* object : _Objects.list) {
        Transform* parent = object->GetTransform().GetParent();
        if (parent != nullptr && parent->IsAlive()) {
            std::erase(parent->m_Children, &object->GetTransform());
        }
    }
    std::erase_if(m_Components, [](const Component* _Component) { return !_Component->IsAlive(); });
    for (Component* component : _Components) {
        std::erase_if(
            component->GetGameObject().m_Components,
            [component](const std::unique_ptr<Component>& _Owned) { return _Owned.get() == component; });
    }
    std::erase_if(m_Objects, [](const std::unique_ptr<GameObject>& _Object) { return !_Object->IsAlive(); });
}

void Scene::RunEndSteps(const std::vector<Component*>& _Ending, size_t _From) {
    // Components these steps add to a dying object are left to the caller's next round.
    const size_t count = _Ending.size();
    for (size_t i = _From; i < count; ++i) {
        Component* component = _Ending[i];
        if (component->m_Live) {
            component->m_Live = false;
            component->OnDisable();
        }
    }
    for (size_t i = _From; i < count; ++i) {
        Component* component = _Ending[i];
        if (component->m_Awoken) {
            component->OnDestroy();
        }
        component->m_Subscriptions.clear();
        component->StopAllSequences();
    }
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootObjects()) {
        Destroy(*root);
    }
    RunDestructions();
}

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects) {
        if (object->GetTransform().GetParent() == nullptr && object->IsAlive()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

} // namespace engine

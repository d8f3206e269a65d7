#include "engine/core/Scene.h"

#include <algorithm>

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
    if (!_Component.WantsFrameCalls()) {
        return;
    }
    m_Components.push_back(&_Component);
    m_PendingStart.emplace_back(&_Component);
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
        if (component->IsAlive() && component->m_Started && component->IsActiveAndEnabled()) {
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
        if (component->IsAlive() && component->m_Started && component->IsActiveAndEnabled()) {
            component->LateUpdate();
        }
    }
}

void Scene::CollectSubtree(GameObject& _Object, std::vector<GameObject*>& _Out) const {
    _Out.push_back(&_Object);
    for (Transform* child : _Object.GetTransform().GetChildren()) {
        CollectSubtree(child->GetGameObject(), _Out);
    }
}

void Scene::RunDestructions() {
    // A destruction step may ask for more destructions; they run in this same pass.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        std::vector<GameObject*> objects;
        for (const Ref<GameObject>& requested : std::exchange(m_DestroyObjects, {})) {
            GameObject* object = requested.Get();
            if (object != nullptr && std::find(objects.begin(), objects.end(), object) == objects.end()) {
                CollectSubtree(*object, objects);
            }
        }
        std::vector<Component*> components;
        for (const Ref<Component>& requested : std::exchange(m_DestroyComponents, {})) {
            Component* component = requested.Get();
            if (component != nullptr &&
                std::find(objects.begin(), objects.end(), &component->GetGameObject()) == objects.end()) {
                components.push_back(component);
            }
        }
        DestroyBatch(objects, components);
    }
}

void Scene::DestroyBatch(const std::vector<GameObject*>& _Objects,
                         const std::vector<Component*>& _Components) {
    std::vector<Component*> ending = _Components;
    for (GameObject* object : _Objects) {
        object->m_PendingDestroy = true;
        for (const auto& component : object->m_Components) {
            component->m_PendingDestroy = true;
            ending.push_back(component.get());
        }
    }
    for (Component* component : ending) {
        if (component->m_Live) {
            component->m_Live = false;
            component->OnDisable();
        }
    }
    for (Component* component : ending) {
        if (component->m_Awoken) {
            component->OnDestroy();
        }
        component->StopAllSequences();
    }
    for (Component* component : ending) {
        component->MarkDestroyed();
    }
    for (GameObject* object : _Objects) {
        object->MarkDestroyed();
    }
    // Detach the destroyed roots from surviving parents, then free everything.
    for (GameObject* object : _Objects) {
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

#include "engine/core/Scene.h"

#include "engine/core/EngineContext.h"

#include <algorithm>
#include <utility>

namespace engine {

Scene::Scene(std::string _Name) : m_Name(std::move(_Name)) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string _Name, Transform* _Parent) {
    ++m_LiveObjects;
    m_Objects.push_back(m_Memory.Make<GameObject>(*this, std::move(_Name), _Parent));
    return *m_Objects.back();
}

ComponentClass& Scene::ClassOf(int _ClassId) {
    const auto index = static_cast<std::size_t>(_ClassId);
    if (index < m_Classes.size() && m_Classes[index] != nullptr) {
        return *m_Classes[index];
    }
    return LearnClass(index);
}

ComponentClass& Scene::LearnClass(std::size_t _Index) {
    if (_Index >= m_Classes.size()) {
        m_Classes.resize(_Index + 1);
    }
    m_Classes[_Index] = std::make_unique<ComponentClass>();
    return *m_Classes[_Index];
}

void Scene::CatchUpLists(ComponentClass& _Class, Component& _Sample) const {
    for (; _Class.testedLists < m_ListsInOrder.size(); ++_Class.testedLists) {
        TypeList* list = m_ListsInOrder[_Class.testedLists];
        if (list->matches(_Sample)) {
            _Class.lists.push_back(list);
        }
    }
}

TypeList& Scene::CreateList(std::size_t _Id, bool (*_Matches)(Component&)) const {
    if (_Id >= m_TypeLists.size()) {
        m_TypeLists.resize(_Id + 1);
    }
    m_TypeLists[_Id] = std::make_unique<TypeList>(TypeList{_Matches, {}, false, 0, nullptr});
    TypeList& list = *m_TypeLists[_Id];
    m_ListsInOrder.push_back(&list);
    for (Component* component : m_Components) {
        if (!component->IsAlive()) {
            continue;
        }
        CatchUpLists(*component->m_Class, *component);
        if (list.matches(*component)) {
            list.members.push_back(component);
        }
    }
    return list;
}

const std::array<std::vector<Component*>, c_LayerCount>& Scene::SplitByLayer(TypeList& _List) const {
    if (!_List.byLayer) {
        _List.byLayer = std::make_unique<LayerLists>();
        _List.byLayer->membersVersion = _List.version + 1;
    }
    LayerLists& split = *_List.byLayer;
    if (split.membersVersion == _List.version && split.layersVersion == m_LayersVersion) {
        return split.layers;
    }
    for (std::vector<Component*>& layer : split.layers) {
        layer.clear();
    }
    for (Component* component : _List.members) {
        const int layer = component->GetGameObject().GetLayer();
        if (layer >= 0 && layer < c_LayerCount) {
            split.layers[static_cast<std::size_t>(layer)].push_back(component);
        }
    }
    split.membersVersion = _List.version;
    split.layersVersion = m_LayersVersion;
    return split.layers;
}

void Scene::Register(Component& _Component, int _ClassId) {
    _Component.m_Class = &ClassOf(_ClassId);
    _Component.m_Order = m_NextOrder++;
    // Transforms are reached through their objects, never searched for or called each frame.
    if (GameObject::IsA<Transform>(_Component)) {
        return;
    }
    const bool frameCalls = _Component.WantsFrameCalls();
    m_Components.push_back(&_Component);
    if (_Component.m_Class->testedLists < m_ListsInOrder.size()) {
        CatchUpLists(*_Component.m_Class, _Component);
    }
    for (TypeList* list : _Component.m_Class->lists) {
        list->members.push_back(&_Component);
        ++list->version;
    }
    if (frameCalls) {
        m_PendingStart.emplace_back(&_Component);
        if (!_Component.m_Class->lacksUpdate) {
            m_Updaters.members.push_back(&_Component);
        }
        if (!_Component.m_Class->lacksLateUpdate) {
            m_LateUpdaters.members.push_back(&_Component);
        }
    }
}

void Scene::RejoinStepLists(Component& _Component) {
    for (StepList* list : {&m_Updaters, &m_LateUpdaters}) {
        if ((_Component.m_StepLists & list->bit) != 0) {
            continue;
        }
        _Component.m_StepLists |= list->bit;
        // A class found to lack the step in the meantime has no more business with the list.
        if (_Component.m_Class->*(list->lacks)) {
            continue;
        }
        list->joining.push_back(&_Component);
        if (list->running && _Component.m_Order > list->order) {
            list->joinDue = true;
        }
    }
}

void Scene::MergeInOrder(std::vector<Component*>& _Taken, std::vector<Component*>& _List, std::size_t _From,
                         std::size_t _To) {
    const auto byOrder = [](const Component* _A, const Component* _B) {
        return _A->m_Order < _B->m_Order;
    };
    std::sort(_Taken.begin(), _Taken.end(), byOrder);
    const auto to = static_cast<std::ptrdiff_t>(_To);
    _List.insert(_List.begin() + to, _Taken.begin(), _Taken.end());
    std::inplace_merge(_List.begin() + static_cast<std::ptrdiff_t>(_From), _List.begin() + to,
                       _List.begin() + to + static_cast<std::ptrdiff_t>(_Taken.size()), byOrder);
}

std::size_t Scene::MergeJoining(StepList& _List, bool _All, std::uint64_t _After, std::size_t _From,
                                std::size_t _To) {
    std::vector<Component*>& taken = m_Merging;
    taken.clear();
    std::size_t kept = 0;
    for (Component* component : _List.joining) {
        if (_All || component->m_Order > _After) {
            if (!(component->m_Class->*(_List.lacks))) {
                taken.push_back(component);
            }
        } else {
            _List.joining[kept++] = component;
        }
    }
    _List.joining.resize(kept);
    if (taken.empty()) {
        return 0;
    }
    MergeInOrder(taken, _List.members, _From, _To);
    return taken.size();
}

void Scene::WatchSequences(Component& _Component) {
    _Component.m_SequencesWatched = true;
    m_NewSequencers.push_back(&_Component);
    const SequencePass& pass = m_SequencePass;
    if (pass.running && _Component.m_Order > pass.order && _Component.m_Order < pass.limit) {
        m_SequencePass.mergeDue = true;
    }
}

void Scene::MergeWatched(bool _All, std::uint64_t _After, std::uint64_t _Limit, std::size_t _From) {
    // Those not merged now keep their order at the front of the list.
    std::vector<Component*>& merged = m_Merging;
    merged.clear();
    std::size_t kept = 0;
    for (Component* component : m_NewSequencers) {
        const bool inRange = (_All || component->m_Order > _After) && component->m_Order < _Limit;
        if (inRange) {
            merged.push_back(component);
        } else {
            m_NewSequencers[kept++] = component;
        }
    }
    m_NewSequencers.resize(kept);
    if (!merged.empty()) {
        MergeInOrder(merged, m_Sequencers, _From, m_Sequencers.size());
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
    // Components that waited last frame can only start once something was switched on or enabled.
    if (m_PendingStart.size() == m_StartsWaiting && m_StartsCheckedAt == m_ActivityVersion) {
        return;
    }
    const std::uint64_t version = m_ActivityVersion;
    const size_t count = m_PendingStart.size();
    // The waiting ones move to the front in place; a Start step may add to the list, so it is walked by
    // position.
    size_t waited = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_PendingStart[i];
        if (!component->IsAlive() || component->m_Started) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            if (waited != i) {
                m_PendingStart[waited] = component;
            }
            ++waited;
            continue;
        }
        component->m_Started = true;
        component->Start();
    }
    // Components created during these Start steps wait for the next frame, behind those still waiting.
    m_PendingStart.erase(m_PendingStart.begin() + static_cast<std::ptrdiff_t>(waited),
                         m_PendingStart.begin() + static_cast<std::ptrdiff_t>(count));
    m_StartsWaiting = waited;
    m_StartsCheckedAt = version;
}

template <class Step>
void Scene::RunStep(StepList& _List, Step&& _Step) {
    std::vector<Component*>& members = _List.members;
    if (!_List.joining.empty()) {
        MergeJoining(_List, true, 0, 0, members.size());
    }
    // Components created during the step wait for the next frame.
    // A class is found to leave the step to the base class when the base step runs; until the list is
    // swept below, its other components still get the base step, which does nothing.
    // Destroyed components (they stay allocated until the scene sweeps them) leave the list as the pass
    // meets them, and so do those switched off, so that later frames do not walk them again.
    _List.running = true;
    std::size_t count = members.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = members[i];
        if (!component->IsAlive()) {
            continue;
        }
        if (!component->m_Enabled || !component->m_ObjectActive) {
            component->m_StepLists &= static_cast<std::uint8_t>(~_List.bit);
            continue;
        }
        members[kept++] = component;
        if (!component->m_Started) {
            continue;
        }
        _List.order = component->m_Order;
        _Step(*component);
        // A component this step switched on that comes later takes its place in this same pass, as it
        // would have had it never left the list.
        if (_List.joinDue) {
            _List.joinDue = false;
            count += MergeJoining(_List, false, component->m_Order, i + 1, count);
        }
    }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(kept),
                  members.begin() + static_cast<std::ptrdiff_t>(count));
    _List.running = false;
    if (std::exchange(_List.lackFound, false)) {
        std::erase_if(members,
                      [&_List](const Component* _Component) { return _Component->m_Class->*(_List.lacks); });
    }
}

void Scene::RunUpdates() {
    RunStep(m_Updaters, [](Component& _Component) { _Component.Update(); });
}

void Scene::RunSequences() {
    // The components created during this pass wait for the next one; those that start their first
    // sequence during it are visited when they come later in creation order, as if every component
    // were looked at in turn.
    const std::uint64_t limit = m_NextOrder;
    MergeWatched(true, 0, limit, 0);
    m_SequencePass = SequencePass{true, 0, limit, false};
    const double now = CurrentContext().time.GetTime();
    bool emptied = false;
    for (size_t i = 0; i < m_Sequencers.size(); ++i) {
        Component* component = m_Sequencers[i];
        m_SequencePass.order = component->m_Order;
        if (component->IsAlive() && component->m_ObjectActive && component->HasSequences()) {
            component->m_Extras->sequences.ResumeReady(now);
        }
        emptied = emptied || !component->HasSequences();
        if (m_SequencePass.mergeDue) {
            m_SequencePass.mergeDue = false;
            MergeWatched(false, component->m_Order, limit, i + 1);
        }
    }
    m_SequencePass = SequencePass{};
    if (emptied) {
        std::erase_if(m_Sequencers, [](Component* _Component) {
            if (_Component->HasSequences()) {
                return false;
            }
            _Component->m_SequencesWatched = false;
            return true;
        });
    }
}

void Scene::RunLateUpdates() {
    RunStep(m_LateUpdaters, [](Component& _Component) { _Component.LateUpdate(); });
}

void Scene::CollectSubtree(GameObject& _Object, std::vector<GameObject*>& _Out) {
    // A child asked for before its parent is already there, with its own subtree.
    if (_Object.m_InDestroyBatch) {
        return;
    }
    _Object.m_InDestroyBatch = true;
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
            if (GameObject* object = requested.Get()) {
                CollectSubtree(*object, objects);
            }
        }
        std::vector<Component*> components;
        for (const Ref<Component>& requested : std::exchange(m_DestroyComponents, {})) {
            Component* component = requested.Get();
            if (component != nullptr && !component->GetGameObject().m_InDestroyBatch) {
                component->m_InDestroyBatch = true;
                components.push_back(component);
            }
        }
        DestroyBatch(std::move(objects), components);
    }
}

void Scene::DestroyBatch(std::vector<GameObject*> _Objects, const std::vector<Component*>& _Components) {
    // The lone components came marked; the objects' components are marked as they are gathered.
    std::vector<Component*> ending = _Components;
    size_t stepped = 0;
    // The end steps may create objects under a dying object or add components to it: they go with it, in
    // further rounds, before anything is freed.
    for (;;) {
        // Index loop: collecting new children appends to the list.
        for (size_t i = 0; i < _Objects.size(); ++i) {
            GameObject& object = *_Objects[i];
            object.m_PendingDestroy = true;
            for (Transform* child : object.GetTransform().GetChildren()) {
                CollectSubtree(child->GetGameObject(), _Objects);
            }
            for (const auto& component : object.m_Components) {
                if (!component->m_InDestroyBatch) {
                    component->m_InDestroyBatch = true;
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
    for (const GameObject* object : _Objects) {
        object->MarkLayoutChangedIfElement();
    }
    for (const Component* component : _Components) {
        component->GetGameObject().MarkLayoutChangedIfElement();
    }
    for (Component* component : ending) {
        component->MarkDestroyed();
        for (TypeList* list : component->m_Class->lists) {
            list->hasDead = true;
        }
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
    // The dead stay allocated (every list skips them) until they are as many as the living: then one
    // sweep drops them all, so a destruction costs the same however full the scene is.
    for (Component* component : _Components) {
        auto& owned = component->GetGameObject().m_Components;
        const auto found = std::find_if(owned.begin(), owned.end(), [component](const auto& _Owned) {
            return _Owned.get() == component;
        });
        m_DeadComponents.push_back(std::move(*found));
        owned.erase(found);
    }
    m_DeadCount += ending.size();
    m_LiveObjects -= static_cast<int>(_Objects.size());
    if (m_DeadCount > m_Components.size() / 2 + 64) {
        SweepDestroyed();
    }
}

void Scene::SweepDestroyed() {
    ForgetDestroyed();
    m_DeadComponents.clear();
    std::erase_if(m_Objects, [](const Owned<GameObject>& _Object) { return !_Object->IsAlive(); });
    m_DeadCount = 0;
}

void Scene::ForgetDestroyed() {
    const auto destroyed = [](const Component* _Component) {
        return !_Component->IsAlive();
    };
    std::erase_if(m_Components, destroyed);
    for (StepList* list : {&m_Updaters, &m_LateUpdaters}) {
        std::erase_if(list->members, destroyed);
        std::erase_if(list->joining, destroyed);
    }
    std::erase_if(m_Sequencers, destroyed);
    std::erase_if(m_NewSequencers, destroyed);
    if (std::erase_if(m_PendingStart, destroyed) != 0) {
        // The count of those left waiting no longer holds: the next frame looks at them all again.
        m_StartsCheckedAt = ~std::uint64_t{0};
    }
    for (TypeList* list : m_ListsInOrder) {
        if (list->hasDead) {
            std::erase_if(list->members, destroyed);
            list->hasDead = false;
            ++list->version;
        }
    }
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
        component->LeaveEvents();
        component->StopAllSequences();
    }
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootObjects()) {
        Destroy(*root);
    }
    RunDestructions();
    SweepDestroyed();
}

namespace {

/// Beyond this many marks in one go (a screen being built), one pass over everything is cheaper than
/// finding the branches of each.
constexpr std::size_t c_MaxLayoutChanges = 64;

} // namespace

void Scene::MarkLayoutChanged(const GameObject& _Changed) {
    ++m_LayoutVersion;
    if (m_LayoutChangedEverywhere) {
        return;
    }
    // A dying object leaves its parent's layout; the object itself may still be laid out this frame.
    const GameObject* staying = &_Changed;
    while (staying != nullptr && staying->IsPendingDestroy()) {
        const Transform* parent = staying->GetTransform().GetParent();
        staying = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    for (const GameObject* object : {&_Changed, staying}) {
        if (object == nullptr || (!m_LayoutChanges.empty() && m_LayoutChanges.back().Get() == object)) {
            continue;
        }
        if (m_LayoutChanges.size() >= c_MaxLayoutChanges) {
            m_LayoutChanges.clear();
            m_LayoutChangedEverywhere = true;
            return;
        }
        m_LayoutChanges.emplace_back(object);
    }
}

std::vector<Ref<const GameObject>> Scene::TakeLayoutChanges(bool& _Everywhere) {
    _Everywhere = m_LayoutChangedEverywhere;
    m_LayoutChangedEverywhere = false;
    return std::exchange(m_LayoutChanges, {});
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

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneMemory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Owns the game objects of one loaded scene and runs their per-frame steps in creation order.
///
/// The scene keeps what lookups and frames need instead of searching: a list per asked-for class of its
/// components (filled on the first search for that class and kept up to date), the components that have
/// an Update or a LateUpdate of their own, and those with running sequences.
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
        for (Component* component : ListOf<T>().members) {
            if (component->IsAlive() &&
                (_IncludeInactive || component->GetGameObject().IsActiveInHierarchy())) {
                found.push_back(GameObject::CastTo<T>(*component));
            }
        }
        return found;
    }

    /// Every live component of that class (inactive objects included) by its object's layer, each layer
    /// in creation order. Made on the first call and again only after a component of that class came or
    /// went or an object changed layers, so a search over a few layers visits only their members.
    template <class T>
    const std::array<std::vector<Component*>, c_LayerCount>& ComponentsByLayer() const {
        return SplitByLayer(ListOf<T>());
    }
    /// An object moved to another layer.
    void OnLayerChanged() { ++m_LayersVersion; }

    template <class T>
    T* FindObjectOfType(bool _IncludeInactive = false) const {
        const std::vector<T*> found = FindObjectsOfType<T>(_IncludeInactive);
        return found.empty() ? nullptr : found.front();
    }

    /// Something an interface layout depends on changed at this object: its rectangle, its text, its
    /// activity, its components, its children or its parent. Canvases lay out again only the branches
    /// that hold a change. A dying object counts as a change of the nearest ancestor that stays.
    void MarkLayoutChanged(const GameObject& _Changed);
    /// A change that may move any interface of the scene: every canvas lays out all of its own again.
    void MarkLayoutChanged() {
        ++m_LayoutVersion;
        m_LayoutChangedEverywhere = true;
    }
    std::uint64_t GetLayoutVersion() const { return m_LayoutVersion; }
    /// The objects marked since the last call, oldest first, and whether the whole interface changed
    /// (asked for, or too many marks to be worth sorting out); both are cleared.
    std::vector<Ref<const GameObject>> TakeLayoutChanges(bool& _Everywhere);

    /// Where the scene's objects and components live.
    SceneMemory& Memory() { return m_Memory; }

    /// Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootObjects() const;
    int GetObjectCount() const { return m_LiveObjects; }

private:
    friend class GameObject;
    friend class Component;

    /// The list of components of class T, made on the first search.
    template <class T>
    TypeList& ListOf() const {
        const auto id = static_cast<std::size_t>(TypeQueryId<T>());
        if (id < m_TypeLists.size() && m_TypeLists[id] != nullptr) {
            return *m_TypeLists[id];
        }
        return CreateList(id, [](Component& _Component) { return GameObject::IsA<T>(_Component); });
    }
    TypeList& CreateList(std::size_t _Id, bool (*_Matches)(Component&)) const;
    const std::array<std::vector<Component*>, c_LayerCount>& SplitByLayer(TypeList& _List) const;
    /// What the scene knows of the class with that ConcreteClassId.
    ComponentClass& ClassOf(int _ClassId);
    /// Starts what the scene knows of a class it has not seen yet.
    ComponentClass& LearnClass(std::size_t _Index);
    /// Tests the lists made since the class was last seen against one of its components.
    void CatchUpLists(ComponentClass& _Class, Component& _Sample) const;
    /// Drops destroyed components from every kept list; called before they are freed.
    void ForgetDestroyed();
    /// Frees the destroyed objects and components, after dropping them from every list.
    void SweepDestroyed();
    /// Something was switched on or off, enabled or disabled, or moved under another parent.
    void OnActivityChanged() { ++m_ActivityVersion; }
    /// A component started a sequence while its object was switched off.
    void NoteSequenceStartedWhileOff() { m_SequenceStartedWhileOff = true; }
    /// The component was enabled or its object became active: it goes back into the frame step lists
    /// that dropped it while it was off.
    void OnSwitchedOn(Component& _Component) {
        if (_Component.m_StepLists != Component::c_InEveryStepList) {
            RejoinStepLists(_Component);
        }
    }
    void RejoinStepLists(Component& _Component);
    void WatchSequences(Component& _Component);
    /// Puts the components that started sequences since the last merge into the watched list, in
    /// creation order; only those created before _Limit and (unless _All) after _After, placed from
    /// _From on.
    void MergeWatched(bool _All, std::uint64_t _After, std::uint64_t _Limit, std::size_t _From);
    /// Where the frame's pass over the sequences is. A component that starts its first sequence during
    /// the pass is visited in it when it comes after the one being resumed (of creation order `order`)
    /// and was created before the pass began (`limit`).
    struct SequencePass {
        bool running = false;
        std::uint64_t order = 0;
        std::uint64_t limit = 0;
        /// A component was watched that this pass still has to visit.
        bool mergeDue = false;
    };
    /// The components that may have one frame step (Update or LateUpdate), in creation order. A component
    /// the pass finds disabled or on an inactive object leaves the list (its bit in m_StepLists cleared),
    /// so that the frames it stays off do not visit it; switched on again, it waits in `joining` and is
    /// merged back in creation order before the next pass, or at once when the running pass has yet to
    /// reach its place.
    struct StepList {
        StepList(std::uint8_t _Bit, bool ComponentClass::*_Lacks) : bit(_Bit), lacks(_Lacks) {}
        std::uint8_t bit;
        bool ComponentClass::*lacks;
        std::vector<Component*> members;
        std::vector<Component*> joining;
        /// The base step ran for a class not yet known to lack it: the class leaves the list.
        bool lackFound = false;
        /// A pass is running, stepping the component of that creation order, and a component joined
        /// that comes after it.
        bool running = false;
        std::uint64_t order = 0;
        bool joinDue = false;
    };
    /// Runs one frame step over the components of the list that are switched on and started.
    template <class Step>
    void RunStep(StepList& _List, Step&& _Step);
    /// Moves the joining components that come after creation order _After (all of them when _All) into
    /// the list's members between _From and _To, in creation order; returns how many moved.
    std::size_t MergeJoining(StepList& _List, bool _All, std::uint64_t _After, std::size_t _From,
                             std::size_t _To);
    /// Moves _Taken (in any order) into _List between _From and _To (both in creation order), so that the
    /// range stays in creation order.
    static void MergeInOrder(std::vector<Component*>& _Taken, std::vector<Component*>& _List,
                             std::size_t _From, std::size_t _To);
    /// The base Update or LateUpdate ran for a class not yet known to lack it.
    void NoteStepLacking(bool _LateUpdate) { (_LateUpdate ? m_LateUpdaters : m_Updaters).lackFound = true; }

    void Register(Component& _Component, int _ClassId);
    /// Adds the object and everything below it to _Out, each object once (a collected object is marked).
    static void CollectSubtree(GameObject& _Object, std::vector<GameObject*>& _Out);
    /// Runs the end steps of the objects (with everything below them) and of the lone components, then
    /// frees them.
    void DestroyBatch(std::vector<GameObject*> _Objects, const std::vector<Component*>& _Components);
    /// OnDisable, then OnDestroy, for the components from _From on; their sequences end.
    void RunEndSteps(const std::vector<Component*>& _Ending, size_t _From);

    std::string m_Name;
    /// First, so that it outlives every object and component it holds.
    SceneMemory m_Memory;
    /// Destroyed objects stay here (and their components in their lists) until the next sweep.
    std::vector<Owned<GameObject>> m_Objects;
    int m_LiveObjects = 0;
    /// Components destroyed alone, kept until the next sweep; how many components died since it.
    std::vector<Owned<Component>> m_DeadComponents;
    std::size_t m_DeadCount = 0;
    /// Every component but the transforms, in creation order.
    std::vector<Component*> m_Components;
    /// The components that want frame calls and may have an Update (a LateUpdate) step.
    StepList m_Updaters{Component::c_InUpdaters, &ComponentClass::lacksUpdate};
    StepList m_LateUpdaters{Component::c_InLateUpdaters, &ComponentClass::lacksLateUpdate};
    /// The components whose sequences the frame visits, in creation order, and those added since.
    std::vector<Component*> m_Sequencers;
    std::vector<Component*> m_NewSequencers;
    /// Room for the merges into the step and sequence lists, kept between frames.
    std::vector<Component*> m_Merging;
    SequencePass m_SequencePass;
    std::uint64_t m_NextOrder = 0;
    /// By ConcreteClassId.
    std::vector<std::unique_ptr<ComponentClass>> m_Classes;
    /// By type number; the lists in the order they were made.
    mutable std::vector<std::unique_ptr<TypeList>> m_TypeLists;
    mutable std::vector<TypeList*> m_ListsInOrder;
    /// Components that have not started yet. Plain pointers: a destroyed one stays allocated until the
    /// sweep, which drops it from here first.
    std::vector<Component*> m_PendingStart;
    /// Counts the activity changes, so a frame in which nothing changed skips the waiting starts.
    std::uint64_t m_ActivityVersion = 0;
    /// The activity walks running now: a step called by one may set off another.
    int m_ActivityWalks = 0;
    /// A walk over an object that stays switched off stops the sequences started there since it went
    /// off; until one such sequence was ever started, that walk has nothing to do.
    bool m_SequenceStartedWhileOff = false;
    std::uint64_t m_LayoutVersion = 0;
    std::vector<Ref<const GameObject>> m_LayoutChanges;
    bool m_LayoutChangedEverywhere = false;
    std::uint64_t m_LayersVersion = 0;
    std::uint64_t m_StartsCheckedAt = ~std::uint64_t{0};
    std::size_t m_StartsWaiting = 0;
    std::vector<Ref<GameObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
};

} // namespace engine

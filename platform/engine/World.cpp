/*
 * Runs the life of scene objects and their components, from Awake and OnEnable through Start and
 * the update phases to OnDisable and OnDestroy. Enable puts a component in the lists of the phases
 * it overrides and queues its Start; Disable leaves a null in its place, so the other entries keep
 * their positions. Destroy only marks and queues an object, and FlushDestroyed later runs the
 * callbacks, frees the memory and closes the gaps. Template objects are owned here too but receive
 * none of these callbacks.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefetch.h"

namespace engine {

World::World() = default;

World::~World() {
    // Teardown runs the same disable and destroy calls as a normal destruction, then frees everything.
    for (GameObject* root : RootObjects())
        DeactivateTree(*root);
    // The roots are collected again because an OnDisable callback may have created or moved
    // objects. No OnDestroy runs until the loop above has finished disabling the scene.
    for (GameObject* root : RootObjects())
        DestroyTree(*root);
    objects_.clear();
}

GameObject& World::Create(std::string name, Transform* parent, bool inScene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), inScene));
    GameObject& go = *object;
    objects_.push_back(std::move(object));
    if (parent)
        go.transform().SetParent(parent, false);
    return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    GameObject& go = Create(std::move(name), parent, true);
    return go;
}

GameObject& World::CreateTemplateObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, false);
}

void World::LogEscaped(const Component& component, const char* callback, std::string_view kind, const char* message) {
    Log::Error(component.TypeName() + "." + callback + " on '" + component.name() + "': " + std::string(kind) + ": " +
               message);
}

namespace {

void Join(std::vector<Component*>& list, std::size_t& slot, Component& c) {
    slot = list.size();
    list.push_back(&c);
}

// Nulling the entry instead of erasing it keeps the other slots valid: when B leaves [A, B, C],
// the list becomes [A, null, C] and C keeps slot 2. SIZE_MAX is below no list size, so leaving a
// second time changes nothing and returns false.
bool Leave(std::vector<Component*>& list, std::size_t& slot) {
    const bool held = slot < list.size();
    if (held)
        list[slot] = nullptr;
    slot = SIZE_MAX;
    return held;
}

}  // namespace

void World::ComponentAdded(Component& component) {
    GameObject& go = component.gameObject();
    if (!go.IsInScene() || !go.activeInHierarchy())
        return;
    if (!component.awoken_) {
        component.awoken_ = true;
        Guard(component, "Awake", [&] { component.Awake(); });
    }
    if (component.IsEnabledSelf() && go.activeInHierarchy())
        Enable(component);
}

void World::Enable(Component& c) {
    if (c.enableCalled_ || c.destroyPending_)
        return;
    c.enableCalled_ = true;
    const std::uint8_t overridden = c.Callbacks();
    // The lists are joined before OnEnable runs, so an OnEnable that disables its own component
    // finds the slots set and can leave them.
    if (overridden & callbacks::kFixedUpdate)
        Join(fixedList_, c.fixedSlot_, c);
    if (overridden & callbacks::kUpdate)
        Join(updateList_, c.updateSlot_, c);
    // startPending_ stays set while the component waits in the queue, so disabling and enabling it
    // before its Start does not queue it twice.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStarts_.push_back(&c);
    }
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Disable(Component& c) {
    if (!c.enableCalled_)
        return;
    // Cleared first, so a nested disable from OnDisable returns at once and OnDisable is not
    // called twice for one OnEnable.
    c.enableCalled_ = false;
    const bool leftFixed = Leave(fixedList_, c.fixedSlot_);
    const bool leftUpdate = Leave(updateList_, c.updateSlot_);
    listsHaveHoles_ = listsHaveHoles_ || leftFixed || leftUpdate;
    if (auto* b = dynamic_cast<Behaviour*>(&c))
        routines_.StopAll(*b);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::BehaviourEnabledChanged(Behaviour& b) {
    GameObject& go = b.gameObject();
    if (!go.IsInScene() || !go.activeInHierarchy() || !b.awoken_)
        return;
    if (b.IsEnabled())
        Enable(b);
    else
        Disable(b);
}

void World::ActivateTree(GameObject& go) {
    if (!go.activeSelf_ || go.destroyPending_)
        return;
    // Components are walked by index: one added during Awake is handled by AddComponent itself.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!go.activeInHierarchy())
            return;  // a callback deactivated the object again
        // A component added by an earlier callback is also reached by this loop; awoken_ and
        // enableCalled_ turn that second visit into a no-op.
        if (!c.awoken_) {
            c.awoken_ = true;
            Guard(c, "Awake", [&] { c.Awake(); });
        }
        if (c.IsEnabledSelf() && go.activeInHierarchy())
            Enable(c);
    }
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        ActivateTree(child->gameObject());
}

void World::DeactivateTree(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        Disable(*go.components_[i]);
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        DeactivateTree(child->gameObject());
}

void World::HierarchyActivated(GameObject& go) {
    if (go.IsInScene())
        ActivateTree(go);
}

void World::HierarchyDeactivated(GameObject& go) {
    if (go.IsInScene())
        DeactivateTree(go);
}

void World::RunStarts() {
    // Starts queued by other Starts run in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c)
            continue;
        if (!c->enableCalled_)
            continue;  // stays queued until it is enabled again
        // The entry and the flags are settled before the call: a Start that disables and
        // re-enables its component sees started_ set and is not queued again.
        pendingStarts_[i] = nullptr;
        c->startPending_ = false;
        c->started_ = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    std::erase(pendingStarts_, nullptr);
}

template <auto Callback>
void World::RunPhase(const std::vector<Component*>& list, const char* name) {
    // Components enabled by these calls join at the end and wait for the next pass; disabled ones leave holes.
    ForEachPrefetched(list, [name](Component& c) {
        // A component enabled after RunStarts is already listed but has not started, so it is
        // passed over until a later RunStarts has run its Start.
        if (c.started_)
            Guard(c, name, [&c] { (c.*Callback)(); });
    });
}

void World::RunFixedUpdate() {
    RunPhase<&Component::FixedUpdate>(fixedList_, "FixedUpdate");
}

void World::RunUpdate() {
    RunPhase<&Component::Update>(updateList_, "Update");
}

void World::Destroy(Object* object) {
    if (!object || !object->IsAlive())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_)
            return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c))
            throw InvalidOperationError("A Transform cannot be destroyed alone.");
        if (c->destroyPending_)
            return;
        c->destroyPending_ = true;
    } else {
        throw InvalidOperationError("Only scene objects and components can be destroyed: '" + object->name() + "'.");
    }
    // Held as a Ref, since the object may be freed along with its parent before its own turn in
    // the flush.
    pendingDestroy_.emplace_back(object);
}

void World::ClearScene() {
    for (GameObject* root : RootObjects())
        Destroy(root);
}

void World::DestroyTree(GameObject& go) {
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        DestroyTree(child->gameObject());
    for (auto& c : go.components_)
        if (c->awoken_)
            Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
}

void World::Release(GameObject& go) {
    // The copy is needed because each child's Release detaches it from this object's child list.
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        Release(child->gameObject());
    for (auto& c : go.components_) {
        // Stops routines again, as OnDisable or OnDestroy could have started some after Disable
        // stopped the earlier ones.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            routines_.StopAll(*b);
        // Nulled rather than erased, because RunStarts may be walking the queue by index at this
        // moment.
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    go.transform().DetachFromParent();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &go; });
    if (it != objects_.end())
        objects_.erase(it);
}

// The callbacks run while the whole tree still exists, and memory is released last. An object
// outside the scene goes straight to Release.
void World::DestroyImmediate(GameObject& go) {
    if (go.IsInScene() && go.activeInHierarchy())
        DeactivateTree(go);
    if (go.IsInScene())
        DestroyTree(go);
    Release(go);
}

void World::DestroyComponentNow(Component& c) {
    Disable(c);
    if (c.awoken_)
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (auto* b = dynamic_cast<Behaviour*>(&c))
        routines_.StopAll(*b);
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
    auto& list = c.gameObject().components_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    KARVOLD_ASSERT(it != list.end(), "a component being destroyed is still in its object's list");
    list.erase(it);
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy may ask for more destructions; those are done in the same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out because callbacks may append to pendingDestroy_ while the batch is walked.
        batch.swap(pendingDestroy_);
        for (const Ref<Object>& ref : batch) {
            Object* object = ref.Get();
            // If a parent and its child were both queued, destroying the parent first freed the
            // child, and its Ref is now empty.
            if (!object)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyImmediate(*go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(*c);
        }
    }
    // Most frames disable nothing; the lists of a big scene are then left as they are.
    if (!listsHaveHoles_)
        return;
    listsHaveHoles_ = false;
    // Erasing keeps the enabling order, but entries move: [A, null, C] becomes [A, C], so C's slot
    // must go from 2 to 1 or its next Leave would miss it.
    std::erase(fixedList_, nullptr);
    for (std::size_t i = 0; i < fixedList_.size(); ++i)
        fixedList_[i]->fixedSlot_ = i;
    std::erase(updateList_, nullptr);
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        updateList_[i]->updateSlot_ = i;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->IsInScene() && !o->transform().parent())
            roots.push_back(o.get());
    return roots;
}

std::vector<GameObject*> World::TemplateRoots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->IsInScene() && !o->transform().parent())
            roots.push_back(o.get());
    return roots;
}

}  // namespace engine

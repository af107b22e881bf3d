/*
 * Owns the scene and template objects and drives the callbacks of their components. A component
 * gets OnCreate once when its object is first active, OnActivate whenever it is enabled, then
 * OnFirstFrame once before any step or frame call. Destroy only marks and queues; FlushDestroyed
 * later runs the callbacks and frees the memory. Because callbacks may enable, disable or destroy
 * anything, the step and frame lists get null holes instead of shrinking, and FlushDestroyed
 * closes them.
 */
#include "platform/engine/World.h"

#include "platform/engine/Frame.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefetch.h"

namespace engine {

namespace {
// What a world made without an engine reads as its frame: no time has passed, nothing is touched.
const Frame kNoFrame;
}  // namespace

World::World(const TypeRegistry& types) : types_(types), frame_(&kNoFrame) {}

Engine& World::engine() const {
    if (!engine_)
        throw InvalidOperationError("No engine runs this world.");
    return *engine_;
}

World::~World() {
    // Teardown runs the same disable and destroy calls as a normal destruction, then frees everything.
    for (SceneObject* root : RootObjects())
        DeactivateTree(*root);
    for (SceneObject* root : RootObjects())
        DestroyTree(*root);
    // Template objects go here without callbacks, since RootObjects leaves them out.
    objects_.clear();
}

SceneObject& World::Create(std::string name, Transform* parent, bool inScene) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(this, this, std::move(name), inScene));
    SceneObject& go = *object;
    objects_.push_back(std::move(object));
    // False keeps the local placement, so the new object starts at its parent's origin.
    if (parent)
        go.transform().SetParent(parent, false);
    return go;
}

SceneObject& World::CreateSceneObject(std::string name, Transform* parent) {
    SceneObject& go = Create(std::move(name), parent, true);
    return go;
}

SceneObject& World::CreateTemplateObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, false);
}

namespace {

// The slot refers to the component's own field, which lets Leave find the entry without a search.
void Join(std::vector<Component*>& list, std::size_t& slot, Component& c) {
    slot = list.size();
    list.push_back(&c);
}

// Puts null in place of the entry, because erasing would shift the slots of later components and
// disturb a pass under way. SIZE_MAX marks a component outside the list, so leaving again returns
// false.
bool Leave(std::vector<Component*>& list, std::size_t& slot) {
    const bool held = slot < list.size();
    if (held)
        list[slot] = nullptr;
    slot = SIZE_MAX;
    return held;
}

}  // namespace

void World::ComponentAdded(Component& component) {
    SceneObject& go = component.sceneObject();
    // Components on templates or inactive objects get no callback yet; ActivateTree makes up for
    // it when a scene object becomes active.
    if (!go.IsInScene() || !go.IsActiveInTree())
        return;
    if (!component.created_) {
        // Set before the callback, so that activation triggered from inside OnCreate does not run
        // it a second time.
        component.created_ = true;
        Guard(component, "OnCreate", [&] { component.OnCreate(); });
    }
    // Asked again because OnCreate may have disabled the component or deactivated its object.
    if (component.IsEnabled() && go.IsActiveInTree())
        Enable(component);
}

void World::Enable(Component& c) {
    if (c.activated_ || c.destroyPending_)
        return;
    // Set before OnActivate, so that a nested Enable does nothing and a nested Disable takes
    // effect.
    c.activated_ = true;
    if (c.phases_ & phases::kFixedStep)
        Join(fixedList_, c.fixedSlot_, c);
    if (c.phases_ & phases::kFrame)
        Join(frameList_, c.frameSlot_, c);
    // The pending flag keeps a component that is switched off and on before its first frame from
    // being queued twice.
    if (!c.firstFrameDone_ && !c.firstFramePending_) {
        c.firstFramePending_ = true;
        pendingFirstFrames_.push_back(&c);
    }
    Guard(c, "OnActivate", [&] { c.OnActivate(); });
}

void World::Disable(Component& c) {
    if (!c.activated_)
        return;
    c.activated_ = false;
    const bool leftFixed = Leave(fixedList_, c.fixedSlot_);
    const bool leftUpdate = Leave(frameList_, c.frameSlot_);
    listsHaveHoles_ = listsHaveHoles_ || leftFixed || leftUpdate;
    // Routines stop before OnDeactivate, so none of the owner's earlier ones is still running when
    // the callback does its work.
    routines_.StopAll(c);
    Guard(c, "OnDeactivate", [&] { c.OnDeactivate(); });
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    return routines_.Launch(owner, std::move(routine), gameTime_);
}

void World::EnabledChanged(Component& b) {
    SceneObject& go = b.sceneObject();
    // A component without OnCreate behind it is left to ActivateTree, which creates it first and
    // then reads the enabled state.
    if (!go.IsInScene() || !go.IsActiveInTree() || !b.created_)
        return;
    if (b.IsEnabled())
        Enable(b);
    else
        Disable(b);
}

void World::ActivateTree(SceneObject& go) {
    if (!go.activeSelf_ || go.destroyPending_)
        return;
    // Components are walked by index: one added during OnCreate is handled by AddComponent itself.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!go.IsActiveInTree())
            return;  // a callback deactivated the object again
        if (!c.created_) {
            c.created_ = true;
            Guard(c, "OnCreate", [&] { c.OnCreate(); });
        }
        if (c.IsEnabled() && go.IsActiveInTree())
            Enable(c);
    }
    // A copy, since callbacks may add, move or detach children during the walk. The pointers hold
    // because Destroy frees nothing at once.
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        ActivateTree(child->sceneObject());
}

void World::DeactivateTree(SceneObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        Disable(*go.components_[i]);
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        DeactivateTree(child->sceneObject());
}

void World::TreeActivated(SceneObject& go) {
    if (go.IsInScene())
        ActivateTree(go);
}

void World::TreeDeactivated(SceneObject& go) {
    if (go.IsInScene())
        DeactivateTree(go);
}

void World::RunFirstFrames(const Frame& frame) {
    // OnFirstFrames queued by other OnFirstFrames run in the same pass.
    for (std::size_t i = 0; i < pendingFirstFrames_.size(); ++i) {
        Component* c = pendingFirstFrames_[i];
        if (!c)
            continue;
        if (!c->activated_)
            continue;  // stays queued until it is enabled again
        // The entry and flags are settled before the call, so a component that disables itself in
        // OnFirstFrame is not queued again when enabled later.
        pendingFirstFrames_[i] = nullptr;
        c->firstFramePending_ = false;
        c->firstFrameDone_ = true;
        Guard(*c, "OnFirstFrame", [&] { c->OnFirstFrame(frame); });
    }
    std::erase(pendingFirstFrames_, nullptr);
}

template <auto Callback>
void World::RunPhase(const std::vector<Component*>& list, const char* name, const Frame& frame) {
    // Components enabled by these calls join at the end and wait for the next pass; disabled ones leave holes.
    ForEachPrefetched(list, [name, &frame](Component& c) {
        // Skips a component enabled after this frame's RunFirstFrames, so OnFirstFrame always
        // precedes its first step or frame call.
        if (c.firstFrameDone_)
            Guard(c, name, [&c, &frame] { (c.*Callback)(frame); });
    });
}

void World::RunFixedSteps(const Frame& frame) {
    RunPhase<&Component::OnFixedStep>(fixedList_, "OnFixedStep", frame);
}

void World::RunFrames(const Frame& frame) {
    RunPhase<&Component::OnFrame>(frameList_, "OnFrame", frame);
}

void World::Destroy(Object* object) {
    if (!object || !object->IsAlive())
        return;
    if (auto* go = dynamic_cast<SceneObject*>(object)) {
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
    // Queued as a Ref, which reads as null if the object is freed before its turn.
    pendingDestroy_.emplace_back(object);
}

void World::ClearScene() {
    // Templates stay; the scene's roots are only queued and go at the next FlushDestroyed.
    for (SceneObject* root : RootObjects())
        Destroy(root);
}

// Children come before their parent, so OnDestroyed can still use the parent. Components that
// never had OnCreate get no OnDestroyed.
void World::DestroyTree(SceneObject& go) {
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        DestroyTree(child->sceneObject());
    for (auto& c : go.components_)
        if (c->created_)
            Guard(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
}

void World::Release(SceneObject& go) {
    // The copy is essential: each released child removes itself from the very list being walked.
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        Release(child->sceneObject());
    for (auto& c : go.components_) {
        // Stops routines again, as OnDestroyed may have started new ones, and clears queue entries
        // that would otherwise point to freed components.
        routines_.StopAll(*c);
        std::replace(pendingFirstFrames_.begin(), pendingFirstFrames_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    // Must come before the erase, or the parent would keep a pointer to a freed transform.
    go.transform().DetachFromParent();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &go; });
    if (it != objects_.end())
        objects_.erase(it);
}

// The order is fixed: OnDeactivate throughout the tree, then OnDestroyed, then the freeing. The
// reference is dead after Release.
void World::DestroyNow(SceneObject& go) {
    if (go.IsInScene() && go.IsActiveInTree())
        DeactivateTree(go);
    if (go.IsInScene())
        DestroyTree(go);
    Release(go);
}

void World::DestroyComponentNow(Component& c) {
    Disable(c);
    if (c.created_)
        Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    routines_.StopAll(c);
    std::replace(pendingFirstFrames_.begin(), pendingFirstFrames_.end(), &c, static_cast<Component*>(nullptr));
    auto& list = c.sceneObject().components_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    KARVOLD_ASSERT(it != list.end(), "a component being destroyed is still in its object's list");
    // Frees the component, so nothing may touch it after this line.
    list.erase(it);
}

void World::FlushDestroyed() {
    // OnDeactivate and OnDestroyed may ask for more destructions; those are done in the same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out because callbacks may add to the queue, which would invalidate the loop
        // below; the outer loop picks up what they add.
        batch.swap(pendingDestroy_);
        for (const Ref<Object>& ref : batch) {
            Object* object = ref.Get();
            // If a parent and its child are both queued, parent first, the child is freed with it
            // and its Ref is null here.
            if (!object)
                continue;
            if (auto* go = dynamic_cast<SceneObject*>(object))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(*c);
        }
    }
    // Most frames disable nothing; the lists of a big scene are then left as they are.
    if (!listsHaveHoles_)
        return;
    listsHaveHoles_ = false;
    // Closing the holes moves entries, so the slots are numbered afresh: in A, null, C the
    // component C goes from slot 2 to 1. With a stale slot, Leave would clear another component's
    // entry.
    std::erase(fixedList_, nullptr);
    for (std::size_t i = 0; i < fixedList_.size(); ++i)
        fixedList_[i]->fixedSlot_ = i;
    std::erase(frameList_, nullptr);
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        frameList_[i]->frameSlot_ = i;
}

// Returns a separate list in creation order, so callers can create or destroy objects while
// walking it.
std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (o->IsInScene() && !o->transform().parent())
            roots.push_back(o.get());
    return roots;
}

std::vector<SceneObject*> World::TemplateRoots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->IsInScene() && !o->transform().parent())
            roots.push_back(o.get());
    return roots;
}

}  // namespace engine

/*
 * Plays an animator controller on an object and passes its events to the object's components.
 * Runtime() builds the player on first use from the controller path and rebuilds it when the path
 * changes; the parameter calls and Update go through it and have no effect when it is null. Update
 * advances the player, which calls back into SendEvent with the name of an operation to run.
 */
#include "platform/engine/animation/Animator.h"

#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/AnimatorControllerCache.h"

namespace engine {

void Animator::SetController(std::string assetPath) {
    _controller = std::move(assetPath);
}

AnimatorRuntime* Animator::Runtime() const {
    // A failed attempt is remembered too, so a bad controller is logged once and not on every
    // frame; a new path allows another try.
    if (tried_ && triedPath_ == _controller) {
        return runtime_.get();
    }
    tried_ = true;
    triedPath_ = _controller;
    runtime_.reset();
    const std::string who = "Animator on '" + name() + "'";
    if (_controller.empty()) {
        Log::Error(who + ": no controller is set");
        return nullptr;
    }
    try {
        runtime_ = std::make_unique<AnimatorRuntime>(
            AnimatorControllerCache::Get(_controller),
            [who](std::string_view message) { Log::Warning(who + ": " + std::string(message)); });
    } catch (const Error& e) {
        Log::Error(who + ": controller \"" + _controller + "\" cannot be used: " + e.what());
    }
    return runtime_.get();
}

const AnimatorRuntime* Animator::runtime() const {
    return Runtime();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorRuntime* r = Runtime()) {
        r->SetBool(name, value);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorRuntime* r = Runtime();
    return r != nullptr && r->GetBool(name);
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorRuntime* r = Runtime()) {
        r->SetTrigger(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorRuntime* r = Runtime()) {
        r->ResetTrigger(name);
    }
}

void Animator::Update() {
    AnimatorRuntime* r = Runtime();
    if (r == nullptr) {
        return;
    }
    r->SetSpeed(_speed);
    r->Update(Time::deltaTime(), [this](const std::string& functionName) { SendEvent(functionName); });
}

// Reads runtime_ directly, so disabling does not load a controller that was never used.
void Animator::OnDisable() {
    // A pooled unit comes back alive: it must not come back in the state it died in.
    if (runtime_) {
        runtime_->Reset();
    }
}

void Animator::SendEvent(const std::string& functionName) {
    // The receivers may add or destroy components; the list is taken before any of them runs.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : gameObject().components()) {
        receivers.emplace_back(component.get());
    }
    const TypeRegistry& registry = TypeRegistry::Instance();
    bool heard = false;
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (component == nullptr) {
            continue;
        }
        const TypeInfo* type = registry.TypeOf(*component);
        const NamedMethod* method = type != nullptr ? type->FindMethod(functionName) : nullptr;
        if (method == nullptr) {
            continue;
        }
        // Set before the call, so an operation that throws still counts as heard; Guard logs the
        // error and the next receiver runs.
        heard = true;
        World::Guard(*component, functionName.c_str(), [&] { (*method)(*component); });
    }
    // The insertion succeeds only for a name not seen before, so each unheard event is warned
    // about once per Animator.
    if (!heard && unheardEvents_.insert(functionName).second) {
        Log::Warning("Animator on '" + name() + "': no component has an operation \"" + functionName +
                     "\" for the animation event");
    }
}

// Cloning copies only registered fields, so a copy gets the path and speed but builds its own
// runtime.
void Animator::Register() {
    TypeRegistry::Instance()
        .Register<Animator>("Animator")
        .Field("_controller", &Animator::_controller)
        .Field("_speed", &Animator::_speed);
}

}  // namespace engine

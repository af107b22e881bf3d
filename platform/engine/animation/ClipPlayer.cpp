/*
 * Ties a component to the playback of the controller it names. Parameter calls and frames go
 * through Runtime(), which builds the playback on demand and builds it anew once _controller
 * differs from the path last tried. OnFrame hands the playback a sink, so clip events come back
 * through SendEvent while the playback is still advancing.
 */
#include "platform/engine/animation/ClipPlayer.h"

#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/AnimationControllerCache.h"

namespace engine {

// Only stores the path; the next call that goes through Runtime() notices the change and loads it.
void ClipPlayer::SetController(std::string assetPath) {
    _controller = std::move(assetPath);
}

ClipPlayerRuntime* ClipPlayer::Runtime() const {
    if (tried_ && triedPath_ == _controller) {
        return runtime_.get();
    }
    // Noted before the load, so that a path that fails leaves runtime_ null and is not tried and
    // logged again on every frame.
    tried_ = true;
    triedPath_ = _controller;
    runtime_.reset();
    const std::string who = "ClipPlayer on '" + name() + "'";
    if (_controller.empty()) {
        Log::Error(who + ": no controller is set");
        return nullptr;
    }
    try {
        // The sink holds its own copy of `who`, because the playback keeps the sink after this
        // call has returned.
        runtime_ = std::make_unique<ClipPlayerRuntime>(
            AnimationControllerCache::Get(_controller),
            [who](std::string_view message) { Log::Warning(who + ": " + std::string(message)); });
    } catch (const Error& e) {
        Log::Error(who + ": controller \"" + _controller + "\" cannot be used: " + e.what());
    }
    return runtime_.get();
}

const ClipPlayerRuntime* ClipPlayer::runtime() const {
    return Runtime();
}

void ClipPlayer::SetBool(std::string_view name, bool value) {
    if (ClipPlayerRuntime* r = Runtime()) {
        r->SetBool(name, value);
    }
}

bool ClipPlayer::GetBool(std::string_view name) const {
    const ClipPlayerRuntime* r = Runtime();
    return r != nullptr && r->GetBool(name);
}

void ClipPlayer::SetTrigger(std::string_view name) {
    if (ClipPlayerRuntime* r = Runtime()) {
        r->SetTrigger(name);
    }
}

void ClipPlayer::ResetTrigger(std::string_view name) {
    if (ClipPlayerRuntime* r = Runtime()) {
        r->ResetTrigger(name);
    }
}

void ClipPlayer::OnFrame(const engine::Frame& frame) {
    ClipPlayerRuntime* r = Runtime();
    if (r == nullptr) {
        return;
    }
    // Passed on every frame: a newly built playback starts at speed 1, and _speed may have changed
    // since the last frame.
    r->SetSpeed(_speed);
    r->Advance(frame.stepSeconds, [this](const std::string& functionName) { SendEvent(functionName); });
}

void ClipPlayer::OnDeactivate() {
    // A pooled unit comes back alive: it must not come back in the state it died in.
    if (runtime_) {
        // Works on runtime_ directly, since Runtime() could load a controller only to reset it.
        runtime_->Reset();
    }
}

void ClipPlayer::SendEvent(const std::string& functionName) {
    // The receivers may add or destroy components; the list is taken before any of them runs.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : sceneObject().components()) {
        receivers.emplace_back(component.get());
    }
    const TypeRegistry& registry = sceneObject().world()->types();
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
        // Set before the call, so an operation that fails still counts as found.
        heard = true;
        Guard(*component, functionName.c_str(), [&] { (*method)(*component); });
    }
    // insert reports true only for a name not yet in the set, so a looping clip does not repeat
    // the warning on each pass.
    if (!heard && unheardEvents_.insert(functionName).second) {
        Log::Warning("ClipPlayer on '" + name() + "': no component has an operation \"" + functionName +
                     "\" for the animation event");
    }
}

void ClipPlayer::Register(engine::TypeRegistry& types) {
    types.Register<ClipPlayer>("ClipPlayer")
        .Field("_controller", &ClipPlayer::_controller)
        .Field("_speed", &ClipPlayer::_speed);
}

}  // namespace engine

#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/animation/ClipPlayerRuntime.h"

namespace engine {

// Plays an animation controller on its object. Every frame it advances the controller by the frame time times its
// speed; each clip event it passes calls the operation of that name (a registered TypeRegistry method) on every
// component of the object whose type has one, enabled or not, each call guarded on its own.
//
// The controller is read from content on first use (see AnimationControllerCache). A controller that is missing or
// bad is logged once as an error naming the object, and the clip player stays inert: parameters are ignored, GetBool
// answers false and no event is sent. Deactivating the clip player sends it back to the controller's default state
// with every parameter at its default; the speed is kept.
class ClipPlayer : public Component {
public:
    ClipPlayer() { TakePart(engine::phases::kFrame); }
    // The asset path of the controller, e.g. "Animation/Swordsman" for assets/Animation/Swordsman.controller.json.
    const std::string& controllerPath() const { return _controller; }
    void SetController(std::string assetPath);

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Parameters by name; see ClipPlayerRuntime for names the controller does not have.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The playback, or null while the clip player is inert.
    const ClipPlayerRuntime* runtime() const;

    void OnFrame(const engine::Frame& frame) override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    // Loads the controller named by _controller unless it is the one already tried.
    ClipPlayerRuntime* Runtime() const;
    void SendEvent(const std::string& functionName);

    std::string _controller;
    float _speed = 1;

    mutable std::unique_ptr<ClipPlayerRuntime> runtime_;
    mutable std::string triedPath_;
    mutable bool tried_ = false;
    std::set<std::string, std::less<>> unheardEvents_;  // reported once each
};

}  // namespace engine

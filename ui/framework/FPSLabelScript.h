#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Label;
}

namespace TorvaneInt::UI {

// Shows "FPS: n" on the label of its own object: the frames counted over the last `updateInterval` seconds of real
// time (the engine's clock since start-up, which a headless run advances frame by frame), refreshed once per
// interval. An interval below 0 counts as 0: a refresh every frame.
class FPSLabelScript : public engine::Component {
public:
    FPSLabelScript() { TakePart(engine::phases::kFrame); }
    float fps() const { return fps_; }

    // Throws MissingComponentError without a label on the object; the frames are still counted.
    void OnFirstFrame(const engine::Frame& frame) override;
    void OnFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    float updateInterval = 0.5f;
    double lastInterval_ = 0;
    int frames_ = 0;
    float fps_ = 0;
    engine::Ref<toolkit::Label> label_;
};

}  // namespace TorvaneInt::UI

/*
 * Counts frames and turns them into a rate once the measuring interval has passed. The first frame
 * sets the starting time and finds the label; later frames add to the count and write the latest
 * rate to the label, which reads 0 until the first interval ends.
 */
#include "ui/framework/FPSLabelScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Label.h"

namespace TorvaneInt::UI {

void FPSLabelScript::OnFirstFrame(const engine::Frame& frame) {
    lastInterval_ = frame.realSeconds;
    frames_ = 0;
    label_ = GetComponent<toolkit::Label>();
    if (!label_)
        throw engine::MissingComponentError("Label", name(), "the frame-rate label '" + name() + "' has no Label");
}

void FPSLabelScript::OnFrame(const engine::Frame& frame) {
    ++frames_;
    const double now = frame.realSeconds;
    // max() also turns a NaN interval into 0.
    if (now > lastInterval_ + std::max(0.0f, updateInterval)) {
        // Divides by the time really elapsed, not by updateInterval: 33 frames in 0.55 seconds
        // give 60.
        fps_ = static_cast<float>(frames_ / (now - lastInterval_));
        frames_ = 0;
        lastInterval_ = now;
    }
    if (toolkit::Label* label = label_.Get())
        label->SetText("FPS: " + std::to_string(std::lround(fps_)));
}

void FPSLabelScript::Register(engine::TypeRegistry& types) {
    types.Register<FPSLabelScript>("FPSLabelScript").Field("updateInterval", &FPSLabelScript::updateInterval);
}

}  // namespace TorvaneInt::UI

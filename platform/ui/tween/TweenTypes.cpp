#include "platform/ui/tween/TweenTypes.h"

#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/tween/RotationTweener.h"
#include "platform/ui/tween/ScaleTweener.h"

namespace toolkit {

void RegisterTweenTypes() {
    // The base first: the concrete types inherit its fields through Base<Tweener>().
    Tweener::Register();
    PositionTweener::Register();
    RotationTweener::Register();
    ScaleTweener::Register();
    AlphaTweener::Register();
    ColorTweener::Register();
}

}  // namespace toolkit

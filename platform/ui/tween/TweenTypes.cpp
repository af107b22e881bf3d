#include "platform/ui/tween/TweenTypes.h"

#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/tween/RotationTweener.h"
#include "platform/ui/tween/ScaleTweener.h"

namespace toolkit {

void RegisterTweenTypes(engine::TypeRegistry& types) {
    // The base first: the concrete types inherit its fields through Base<Tweener>().
    Tweener::Register(types);
    PositionTweener::Register(types);
    RotationTweener::Register(types);
    ScaleTweener::Register(types);
    AlphaTweener::Register(types);
    ColorTweener::Register(types);
}

}  // namespace toolkit

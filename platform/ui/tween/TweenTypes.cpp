#include "platform/ui/tween/TweenTypes.h"

#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenColor.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"

namespace toolkit {

void RegisterTweenTypes() {
    // The base first: the concrete types inherit its fields through Base<UITweener>().
    UITweener::Register();
    TweenPosition::Register();
    TweenRotation::Register();
    TweenScale::Register();
    TweenAlpha::Register();
    TweenColor::Register();
}

}  // namespace toolkit

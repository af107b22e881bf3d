/*
 * Puts the toolkit's component types into the type registry through one call. Each type brings its
 * own Register, and this code settles only their order: the tweeners, then the Widget base, then
 * the rest. A new widget type has to be added here to be covered by the call, below the base if it
 * inherits its fields.
 */
#include "platform/ui/widgets/WidgetTypes.h"

#include "platform/ui/tween/TweenTypes.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Grid.h"
#include "platform/ui/widgets/HitArea.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Table.h"
#include "platform/ui/widgets/UIAnchor.h"
#include "platform/ui/widgets/UICamera.h"
#include "platform/ui/widgets/UIRoot.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

void RegisterWidgetTypes() {
    RegisterTweenTypes();
    // The base first: the derived widgets inherit its fields through Base<Widget>().
    Widget::Register();
    Label::Register();
    Sprite::Register();
    ScrollView::Register();
    UIRoot::Register();
    UIAnchor::Register();
    UICamera::Register();
    HitArea::Register();
    Button::Register();
    Slider::Register();
    Table::Register();
    Grid::Register();
}

}  // namespace toolkit

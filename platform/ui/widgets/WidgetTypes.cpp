/*
 * Fills one type registry with the tween types and then the widget types by passing it to each
 * type's own registration function.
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
#include "platform/ui/widgets/UiPin.h"
#include "platform/ui/widgets/UiPointer.h"
#include "platform/ui/widgets/UiScaler.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

void RegisterWidgetTypes(engine::TypeRegistry& types) {
    RegisterTweenTypes(types);
    // The base first: the derived widgets inherit its fields through Base<Widget>().
    Widget::Register(types);
    // A new type derived from Widget belongs below the base's line. A component type registered
    // nowhere offers no operations to the click binding check in CheckWidgets.
    Label::Register(types);
    Sprite::Register(types);
    ScrollView::Register(types);
    UiScaler::Register(types);
    UiPin::Register(types);
    UiPointer::Register(types);
    HitArea::Register(types);
    Button::Register(types);
    Slider::Register(types);
    Table::Register(types);
    Grid::Register(types);
}

}  // namespace toolkit

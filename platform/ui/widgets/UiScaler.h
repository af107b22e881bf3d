#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

namespace toolkit {

class Widget;

// How the reference layout meets the screen.
enum class UiFit {
    Height,  // the reference height fills the screen's height; the visible width follows the screen's aspect
    Width,   // the reference width fills the screen's width
    Inside,  // the whole reference layout is visible: the smaller of the two scales
};

// The top of a UI: every widget below it is laid out in a reference layout of `_referenceWidth` x
// `_referenceHeight` UI units, which the root scales to the screen in use (engine::Screen). The root's origin is the
// screen's centre, x to the right, y up; its own transform should stay at rest (no move, turn or scale).
//
// A renderer walks a root with WidgetsInDrawOrder(): for each widget, screenRect(), finalColor(), clipRect() (a
// scissor), and, by type, the Sprite's atlas image, sprite rect, slice borders and fill, or the Label's lines and
// pixel font size.
class UiScaler : public engine::Component {
public:
    int referenceWidth() const { return _referenceWidth; }
    int referenceHeight() const { return _referenceHeight; }
    UiFit fit() const { return _fit; }
    void SetReference(int width, int height, UiFit fit);

    // Screen pixels per UI unit for the screen in use; 1 while no screen is installed or its size is 0.
    float pixelsPerUnit() const;
    // The screen's size in UI units: the area a layout can use (wider than the reference on a wider screen when
    // fitted by height).
    engine::Vector2 visibleSize() const;
    // Between the root's space (UI units) and screen pixels.
    engine::Vector2 ToScreen(engine::Vector2 rootPoint) const;
    engine::Vector2 FromScreen(engine::Vector2 screenPoint) const;

    // Every active, enabled widget under the root, drawn first to last: by depth, then in tree order, among the
    // widgets below the same picture or text (or below none); each picture or text is followed at once by those below
    // it, so that whatever is drawn over it is drawn over them too.
    std::vector<Widget*> WidgetsInDrawOrder() const;

    static void Register(engine::TypeRegistry& types);

private:
    int _referenceWidth = 1280;
    int _referenceHeight = 720;
    UiFit _fit = UiFit::Inside;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::UiFit, {"Height", 0}, {"Width", 1}, {"Inside", 2});

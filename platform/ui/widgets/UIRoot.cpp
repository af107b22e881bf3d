/*
 * Works out the scale between the reference layout and the screen in use, and from it the visible
 * size and the conversion of points both ways. The screen is read at each call and nothing is
 * cached, so results follow a resize at once. Without a usable screen the reference size takes its
 * place, at one pixel per unit.
 */
#include "platform/ui/widgets/UIRoot.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Errors.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/device/Screen.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

namespace {

struct ScreenSize {
    float width, height;
};

// None while no screen is installed, or while the window is minimised to nothing.
std::optional<ScreenSize> ScreenInUse() {
    const engine::ScreenState* screen = engine::Screen::Current();
    if (screen == nullptr || screen->Width() <= 0 || screen->Height() <= 0)
        return std::nullopt;
    return ScreenSize{static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
}

}  // namespace

void UIRoot::SetReference(int width, int height, UIFit fit) {
    if (width <= 0 || height <= 0)
        throw engine::ArgumentError("a UI root's reference size must be above 0", width <= 0 ? "width" : "height");
    // Reached only when both sides are valid, so a call that throws leaves the earlier reference
    // and fit untouched.
    _referenceWidth = width;
    _referenceHeight = height;
    _fit = fit;
}

float UIRoot::pixelsPerUnit() const {
    const std::optional<ScreenSize> screen = ScreenInUse();
    if (!screen)
        return 1;
    // Content may hold a reference side of 0; it scales as a side of 1 rather than dividing by zero.
    const float byWidth = screen->width / static_cast<float>(std::max(1, _referenceWidth));
    const float byHeight = screen->height / static_cast<float>(std::max(1, _referenceHeight));
    switch (_fit) {
        case UIFit::Height:
            return byHeight;
        case UIFit::Width:
            return byWidth;
        case UIFit::Inside:
            break;
    }
    // On a 1920 x 1200 screen a 1280 x 720 reference gives 1.5 by width and about 1.67 by height.
    // Taking 1.5 leaves 1280 x 800 units visible, so neither side is cut off.
    return std::min(byWidth, byHeight);
}

engine::Vector2 UIRoot::visibleSize() const {
    const std::optional<ScreenSize> screen = ScreenInUse();
    if (!screen)
        return {static_cast<float>(_referenceWidth), static_cast<float>(_referenceHeight)};
    const float ppu = pixelsPerUnit();
    return {screen->width / ppu, screen->height / ppu};
}

engine::Vector2 UIRoot::ToScreen(engine::Vector2 rootPoint) const {
    const std::optional<ScreenSize> screen = ScreenInUse();
    const engine::Vector2 center = screen ? engine::Vector2{screen->width * 0.5f, screen->height * 0.5f}
                                          : engine::Vector2{_referenceWidth * 0.5f, _referenceHeight * 0.5f};
    // On that 1920 x 1200 screen at 1.5 pixels per unit, the root point (100, -50) lands on (1110,
    // 525).
    return center + rootPoint * pixelsPerUnit();
}

engine::Vector2 UIRoot::FromScreen(engine::Vector2 screenPoint) const {
    const engine::Vector2 origin = ToScreen({0, 0});
    // The division cannot meet a zero: a screen side of 0 counts as no screen, which gives a scale
    // of 1, and reference sides count as at least 1.
    return (screenPoint - origin) * (1 / pixelsPerUnit());
}

std::vector<Widget*> UIRoot::WidgetsInDrawOrder() const {
    std::vector<Widget*> widgets = gameObject().GetComponentsInChildren<Widget>(false);
    std::erase_if(widgets, [](const Widget* w) { return !w->IsEnabled(); });
    // The sort must be stable: the widgets arrive in tree order, and equal depths have to keep it,
    // or overlapping widgets could swap places.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget* a, const Widget* b) { return a->depth() < b->depth(); });
    return widgets;
}

void UIRoot::Register() {
    engine::TypeRegistry::Instance()
        .Register<UIRoot>("UIRoot")
        .Field("_referenceWidth", &UIRoot::_referenceWidth)
        .Field("_referenceHeight", &UIRoot::_referenceHeight)
        .Field("_fit", &UIRoot::_fit);
}

}  // namespace toolkit

#include "platform/ui/widgets/UiScaler.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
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

void UiScaler::SetReference(int width, int height, UiFit fit) {
    if (width <= 0 || height <= 0)
        throw engine::ArgumentError("a UI root's reference size must be above 0", width <= 0 ? "width" : "height");
    _referenceWidth = width;
    _referenceHeight = height;
    _fit = fit;
}

float UiScaler::pixelsPerUnit() const {
    const std::optional<ScreenSize> screen = ScreenInUse();
    if (!screen)
        return 1;
    // Content may hold a reference side of 0; it scales as a side of 1 rather than dividing by zero.
    const float byWidth = screen->width / static_cast<float>(std::max(1, _referenceWidth));
    const float byHeight = screen->height / static_cast<float>(std::max(1, _referenceHeight));
    switch (_fit) {
        case UiFit::Height:
            return byHeight;
        case UiFit::Width:
            return byWidth;
        case UiFit::Inside:
            break;
    }
    return std::min(byWidth, byHeight);
}

engine::Vector2 UiScaler::visibleSize() const {
    const std::optional<ScreenSize> screen = ScreenInUse();
    if (!screen)
        return {static_cast<float>(_referenceWidth), static_cast<float>(_referenceHeight)};
    const float ppu = pixelsPerUnit();
    return {screen->width / ppu, screen->height / ppu};
}

engine::Vector2 UiScaler::ToScreen(engine::Vector2 rootPoint) const {
    const std::optional<ScreenSize> screen = ScreenInUse();
    const engine::Vector2 center = screen ? engine::Vector2{screen->width * 0.5f, screen->height * 0.5f}
                                          : engine::Vector2{_referenceWidth * 0.5f, _referenceHeight * 0.5f};
    return center + rootPoint * pixelsPerUnit();
}

engine::Vector2 UiScaler::FromScreen(engine::Vector2 screenPoint) const {
    const engine::Vector2 origin = ToScreen({0, 0});
    return (screenPoint - origin) * (1 / pixelsPerUnit());
}

namespace {

// The widgets whose places in the draw order go with `owner` (null: the root), each with those that go with it.
struct DrawGroups {
    std::unordered_map<const Widget*, std::vector<Widget*>> members;

    void Emit(Widget* owner, std::vector<Widget*>& out) const {
        std::vector<Widget*> items;
        if (owner != nullptr)
            items.push_back(owner);
        if (const auto found = members.find(owner); found != members.end())
            items.insert(items.end(), found->second.begin(), found->second.end());
        std::stable_sort(items.begin(), items.end(),
                         [](const Widget* a, const Widget* b) { return a->depth() < b->depth(); });
        for (Widget* item : items) {
            if (item != owner && item->DrawsItself())
                Emit(item, out);
            else
                out.push_back(item);
        }
    }
};

}  // namespace

// A picture or a text takes what hangs below it along to its own place in the order: a caption drawn over its button
// goes under whatever covers the button, however high the caption's depth among its own. Plain containers (layouts,
// scroll views) draw nothing, so their children keep their places among the container's neighbours.
std::vector<Widget*> UiScaler::WidgetsInDrawOrder() const {
    std::vector<Widget*> widgets = sceneObject().FindAllInChildren<Widget>(false);
    std::erase_if(widgets, [](const Widget* w) { return !w->IsEnabled(); });
    std::unordered_map<const engine::Transform*, Widget*> drawnOn;
    for (Widget* widget : widgets) {
        if (widget->DrawsItself())
            drawnOn.emplace(&widget->transform(), widget);
    }
    DrawGroups groups;
    for (Widget* widget : widgets) {
        const Widget* owner = nullptr;
        for (const engine::Transform* above = widget->transform().parent(); above != nullptr && owner == nullptr;
             above = above->parent()) {
            if (const auto found = drawnOn.find(above); found != drawnOn.end())
                owner = found->second;
        }
        groups.members[owner].push_back(widget);
    }
    std::vector<Widget*> ordered;
    ordered.reserve(widgets.size());
    groups.Emit(nullptr, ordered);
    return ordered;
}

void UiScaler::Register(engine::TypeRegistry& types) {
    types.Register<UiScaler>("UiScaler")
        .Field("_referenceWidth", &UiScaler::_referenceWidth)
        .Field("_referenceHeight", &UiScaler::_referenceHeight)
        .Field("_fit", &UiScaler::_fit);
}

}  // namespace toolkit

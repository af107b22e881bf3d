/*
 * Examines each enabled UI root in two passes and collects what it finds in one list. The first
 * pass keeps the widgets that show something and measures the text of the labels among them. The
 * second groups those widgets by Place and compares rectangles in pairs within each group, so
 * widgets of different forms, or a caption and the button above it, never meet. Everything is
 * worked out anew from the current world on each call.
 */
#include "tests/app/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Screen.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/TextMeasure.h"
#include "platform/ui/widgets/UiScaler.h"
#include "platform/ui/widgets/Widget.h"
#include "ui/framework/UIForm.h"
#include "ui/screens/UIScreen.h"

namespace karvold_app_test {

namespace {

// Less than this is rounding, not a fault: a tenth of a UI unit of text, a pixel of rects.
constexpr float kTextSlack = 0.1f;
// Serves both ways: an overlap this thin is ignored, and a rect may stick out this far and still
// count as held.
constexpr float kOverlapSlack = 1.0f;
// Faded out is not shown.
constexpr float kShownAlpha = 0.05f;

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string RectText(toolkit::UiBox r) {
    return "[" + Number(r.x) + ", " + Number(r.y) + ", " + Number(r.width) + " x " + Number(r.height) + "]";
}

// Decides what enters both checks. Being partly off the screen does not exclude a widget, and
// without a current screen that test is skipped. A widget that is neither a Sprite nor a Label
// counts as showing nothing, so plain containers cause no overlap faults.
bool ShowsContent(const toolkit::Widget& widget) {
    if (!widget.IsVisible() || widget.finalAlpha() < kShownAlpha || widget.screenRect().Empty())
        return false;
    if (const engine::ScreenState* screen = engine::Screen::Current()) {
        const toolkit::UiBox whole{0, 0, static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
        if (toolkit::UiBox::Intersect(widget.screenRect(), whole).Empty())
            return false;
    }
    if (const auto* sprite = dynamic_cast<const toolkit::Sprite*>(&widget))
        return sprite->sprite() != nullptr;
    if (const auto* label = dynamic_cast<const toolkit::Label*>(&widget))
        return !label->text().empty();
    return false;
}

// Width is judged by the widest line, height by line count times line height at the size actually
// drawn. Three lines of height 20 need 60: a widget 60 tall passes, one 59.8 tall is a fault. One
// label can give both faults.
void CheckText(const toolkit::Label& label, std::vector<LayoutFault>& faults) {
    const std::vector<toolkit::TextLine> lines = label.lines();
    float widest = 0;
    const toolkit::TextLine* widestLine = nullptr;
    for (const toolkit::TextLine& line : lines) {
        // With `>=`, even a line of zero width is remembered, so widestLine is null only when
        // there are no lines; among equals the last is quoted.
        if (line.width >= widest) {
            widest = line.width;
            widestLine = &line;
        }
    }
    const float size = label.shownFontSize();
    const float tall = static_cast<float>(lines.size()) * toolkit::TextMeasure::Current().LineHeight(size);
    const std::string how = " at size " + Number(size) + " (of " + Number(label.fontSize()) + ")";
    if (widestLine != nullptr && widest > label.width() + kTextSlack) {
        faults.push_back({engine::PathOf(label.sceneObject()), "\"" + widestLine->text + "\" is " + Number(widest) +
                                                                   " wide" + how + ", its widget " +
                                                                   Number(label.width())});
    }
    if (tall > label.height() + kTextSlack) {
        faults.push_back({engine::PathOf(label.sceneObject()), "\"" + label.text() + "\" is " + Number(tall) + " tall" +
                                                                   how + ", its widget " + Number(label.height())});
    }
}

// With an outer rect spanning 10 to 110, an inner one from 9 to 111 is still held, while one
// starting at 8.5 is not.
bool Holds(toolkit::UiBox outer, toolkit::UiBox inner) {
    return inner.x >= outer.x - kOverlapSlack && inner.y >= outer.y - kOverlapSlack &&
           inner.xMax() <= outer.xMax() + kOverlapSlack && inner.yMax() <= outer.yMax() + kOverlapSlack;
}

// Either widget may be the outer one, but only a Sprite can be: two labels with the same rect are
// still a fault.
bool MeantToLayer(const toolkit::Widget& a, const toolkit::Widget& b) {
    const auto holds = [](const toolkit::Widget& outer, const toolkit::Widget& inner) {
        return dynamic_cast<const toolkit::Sprite*>(&outer) != nullptr && Holds(outer.screenRect(), inner.screenRect());
    };
    return holds(a, b) || holds(b, a);
}

// The form or screen a widget belongs to, and the nearest picture or text above it: widgets that share both take
// their places in the draw order among each other.
struct Place {
    const engine::Component* layer = nullptr;
    const toolkit::Widget* under = nullptr;
    // Lets Place be a map key. It compares addresses, so the order of groups, and of the faults
    // between them, can differ from run to run.
    auto operator<=>(const Place&) const = default;
};

// Climbs from the widget's own object to the nearest form or screen. The own object may supply the
// layer but not `under`, or a widget would sit below itself. With no form or screen above, `layer`
// stays null and such widgets are grouped by `under` alone.
Place PlaceOf(const toolkit::Widget& widget) {
    Place place;
    for (const engine::Transform* t = &widget.transform(); t != nullptr && place.layer == nullptr; t = t->parent()) {
        const engine::SceneObject& object = t->sceneObject();
        if (place.under == nullptr && t != &widget.transform()) {
            for (const toolkit::Widget* above : object.GetComponents<toolkit::Widget>()) {
                // Disabled or undrawn widgets are passed over, so an invisible container does not
                // separate its children from their neighbours.
                if (above->IsEnabled() && above->DrawsItself()) {
                    place.under = above;
                    break;
                }
            }
        }
        if (const auto* form = object.GetComponent<TorvaneInt::UI::UIForm>())
            place.layer = form;
        else if (const auto* screen = object.GetComponent<Project_Karvold::UI::UIScreen>())
            place.layer = screen;
    }
    return place;
}

void CheckOverlaps(const std::vector<const toolkit::Widget*>& shown, std::vector<LayoutFault>& faults) {
    std::map<Place, std::vector<const toolkit::Widget*>> byPlace;
    for (const toolkit::Widget* widget : shown)
        byPlace[PlaceOf(*widget)].push_back(widget);
    for (const auto& [place, widgets] : byPlace) {
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            // Starting after `i` compares each pair once and no widget with itself: three widgets
            // give three comparisons.
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const toolkit::Widget& a = *widgets[i];
                const toolkit::Widget& b = *widgets[j];
                const toolkit::UiBox cut = toolkit::UiBox::Intersect(a.screenRect(), b.screenRect());
                // Both sides of the common area must exceed the slack: 40 x 1 is ignored, 40 x 1.5
                // is reported unless one is a picture holding the other.
                if (cut.width <= kOverlapSlack || cut.height <= kOverlapSlack || MeantToLayer(a, b))
                    continue;
                faults.push_back({engine::PathOf(a.sceneObject()) + " and " + engine::PathOf(b.sceneObject()),
                                  RectText(a.screenRect()) + " and " + RectText(b.screenRect()) + " overlap by " +
                                      Number(cut.width) + " x " + Number(cut.height)});
            }
        }
    }
}

}  // namespace

std::vector<LayoutFault> LayoutFaults(const engine::World& world) {
    std::vector<LayoutFault> faults;
    for (const toolkit::UiScaler* root : world.FindAll<toolkit::UiScaler>()) {
        if (!root->IsEnabled())
            continue;
        // A fresh list for each root, so widgets under different roots are not compared.
        std::vector<const toolkit::Widget*> shown;
        for (const toolkit::Widget* widget : root->WidgetsInDrawOrder()) {
            if (!ShowsContent(*widget))
                continue;
            shown.push_back(widget);
            if (const auto* label = dynamic_cast<const toolkit::Label*>(widget))
                CheckText(*label, faults);
        }
        CheckOverlaps(shown, faults);
    }
    return faults;
}

}  // namespace karvold_app_test

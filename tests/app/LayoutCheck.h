#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace karvold_app_test {

struct LayoutFault {
    std::string widgets;  // the object path of the widget, or of both, "A and B"
    std::string what;     // the text, the sizes, the rects
};

// What a player would see as broken in the UI on screen now, naming the widgets by their object paths:
//
// - a label whose text, at the size it is drawn at and with the measure installed, is wider or taller than its
//   widget (a label shrinks to fit, so this is one that hit its floor or does not shrink);
// - two widgets that show something (a picture, a text) and overlap where nothing means them to layer.
//
// A widget wholly off the screen, faded out or without a picture or text shows nothing and is not looked at.
//
// Which widgets may overlap: those of different forms or screens (a form lies over the screen it opens on); a
// widget and what hangs below it (a caption on its button, a figure on its bar); and a picture that holds the other
// whole (a backdrop, a frame around an icon, a button under its own caption). Everything else that both shows
// content and shares a place in the draw order (the same form or screen, below the same picture or text) must keep
// apart: two texts, a text running over a button's edge, two buttons.
std::vector<LayoutFault> LayoutFaults(const engine::World& world);

}  // namespace karvold_app_test

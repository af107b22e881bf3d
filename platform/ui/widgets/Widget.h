#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/tween/AlphaTarget.h"
#include "platform/ui/tween/ColorTarget.h"
#include "platform/ui/widgets/UiBox.h"

namespace toolkit {

class UiScaler;

// A rectangle of the UI, placed by its object's transform under a UiScaler. The base of every drawn widget, and on
// its own an invisible container whose colour and alpha still reach its children.
//
// Units: positions and sizes are UI units, the pixels of the root's reference layout (1280 x 720, say); the root
// scales them to the screen. The rect is axis-aligned: the transform's position and scale place it, its rotation
// is not applied (a renderer may read the world rotation if it wants to turn a picture).
//
// Colour and alpha multiply down the tree: a widget's final colour is its own times the final colour of its
// nearest widget ancestor, channel by channel. The alpha is the colour's alpha, so AlphaTweener and ColorTweener both
// drive the same value.
//
// Depth orders drawing and hits: a higher depth is drawn later and hit first; equal depths go in tree order (a
// parent before its children, siblings in order). Drawing orders by depth among the widgets below the same picture
// or text, which keeps them with it (UiScaler::WidgetsInDrawOrder).
class Widget : public engine::Component, public IAlphaTarget, public IColorTarget {
public:
    engine::Vector2 size() const { return _size; }
    // Throws ArgumentError for a negative or non-finite side.
    void SetSize(engine::Vector2 size);
    float width() const { return _size.x; }
    float height() const { return _size.y; }
    // Where the object's origin sits in the rect: (0, 0) bottom-left, (0.5, 0.5) the centre, (1, 1) top-right.
    engine::Vector2 pivot() const { return _pivot; }
    void SetPivot(engine::Vector2 pivot) { _pivot = pivot; }
    int depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

    engine::Color GetColor() const override { return _color; }
    void SetColor(engine::Color color) override { _color = color; }
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    // The rect in the object's own space, before its scale: the size around the pivot.
    UiBox localRect() const;
    // The product of this colour and every widget ancestor's.
    engine::Color finalColor() const;
    float finalAlpha() const { return finalColor().a; }

    // The nearest UiScaler on this object or above it, or null.
    UiScaler* root() const;
    // The rect in screen pixels (origin bottom-left). Under no root a UI unit is a pixel and the world origin is the
    // screen's bottom-left corner.
    UiBox screenRect() const;
    // The screen area the clipping scroll views above this widget leave it, or none when nothing clips it.
    std::optional<UiBox> clipRect() const;
    // Active, enabled and not wholly clipped away.
    bool IsVisible() const;
    // Whether it shows something of its own (a picture, a text) rather than only holding and placing others.
    virtual bool DrawsItself() const { return false; }

    static void Register(engine::TypeRegistry& types);

protected:
    engine::Vector2 _size{100, 100};
    engine::Vector2 _pivot{0.5f, 0.5f};
    int _depth = 0;
    engine::Color _color;
};

}  // namespace toolkit

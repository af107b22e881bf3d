#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/widgets/ScrollView.h"
#include "ui/framework/UIScrollerElement.h"

namespace toolkit {
class ChildLayout;
class Grid;
class Table;
}  // namespace toolkit

namespace TorvaneInt::UI {

// A vertical scroll view over a long list that shows it through a small pool of element widgets: the children of
// its content container (a Table or a Grid, found among its active descendants; without one, its own children).
// Construct(length) takes the pool as it stands, child i showing index i; then, in every fixed step, while the
// second element is visible the last one moves to the top, else while the second-to-last is visible the first one
// moves to the bottom, one element per step and never beyond the data. OnElementReposition hears each move, so the
// owner fills the element with its new index's data.
//
// Sizing: in too small a pool the two rules undo each other's moves and a row jumps back and forth between the
// ends. As many elements as fill the view, and five more, are always enough.
class UIBigDataScroller : public toolkit::ScrollView {
public:
    UIBigDataScroller() { TakePart(engine::phases::kFixedStep); }
    using ElementList = std::vector<std::unique_ptr<UIScrollerElement>>;

    // Throws ArgumentError for a negative length. A pool already built stays; ResetContent() empties it. A child
    // without a widget ends the building with a MissingComponentError; the elements before it stay.
    virtual void Construct(int length);
    void ResetContent() { elements_.clear(); }

    // In display order, top first. The elements keep their addresses while they move.
    const ElementList& Elements() const { return elements_; }
    int MaxElementIndex() const { return maxElementIndex_; }
    toolkit::Table* Table() const;
    toolkit::Grid* Grid() const;

    // After an element has moved to a new index.
    std::function<void(UIScrollerElement&)> OnElementReposition;

    void OnFixedStep(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

protected:
    // Moves the last element above the first, or the first below the last, one index further.
    virtual void RepositionChild(UIScrollerElement& element);

    ElementList elements_;
    int maxElementIndex_ = -1;

private:
    // The gap the container leaves below an element of that height before the next one starts.
    float SpacingAfter(float height) const;
    static bool IsVisible(const UIScrollerElement& element);

    engine::Ref<toolkit::ChildLayout> contentContainer_;
    float elementPosition_ = 0;
};

}  // namespace TorvaneInt::UI

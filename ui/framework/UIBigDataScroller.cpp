/*
 * Keeps a small pool of row widgets in display order and moves rows from one end to the other as
 * the view scrolls. Construct wraps the container's children as elements and sets the highest
 * index; OnFixedStep then looks at the rows next to the ends and hands at most one element to
 * RepositionChild. That method gives the element its new index and place beside the current end
 * row, then tells the owner through OnElementReposition.
 */
#include "ui/framework/UIBigDataScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/ChildLayout.h"
#include "platform/ui/widgets/Grid.h"
#include "platform/ui/widgets/Table.h"

namespace TorvaneInt::UI {

namespace {
// As the table sees it: the widget's height times its object's own scale.
float HeightOf(const UIScrollerElement& element) {
    // The caller must have made sure that the widget is there, as RepositionChild does.
    const toolkit::Widget* widget = element.Widget();
    return widget->height() * std::abs(widget->transform().localScale().y);
}
}  // namespace

toolkit::Table* UIBigDataScroller::Table() const {
    return dynamic_cast<toolkit::Table*>(contentContainer_.Get());
}

toolkit::Grid* UIBigDataScroller::Grid() const {
    return dynamic_cast<toolkit::Grid*>(contentContainer_.Get());
}

void UIBigDataScroller::Construct(int length) {
    if (length < 0)
        throw engine::ArgumentError("a scroller's length must not be negative", "length");
    // A length of 0 gives -1, so no index passes the range check in RepositionChild.
    maxElementIndex_ = length - 1;
    if (!contentContainer_)
        contentContainer_ = FindInChildren<toolkit::ChildLayout>(false);
    // With a pool already built only the limit changes; the elements keep their indices and
    // places.
    if (!elements_.empty())
        return;
    const engine::Transform& holder = contentContainer_ ? contentContainer_->transform() : transform();
    int index = 0;
    for (engine::Transform* child : holder.children()) {
        auto* widget = child->sceneObject().GetComponent<toolkit::Widget>();
        if (widget == nullptr)
            throw engine::MissingComponentError("Widget", child->sceneObject().name(),
                                                "the children of the scroller '" + name() + "' must carry a widget; '" +
                                                    child->sceneObject().name() + "' has none");
        elements_.push_back(std::make_unique<UIScrollerElement>(widget, index++));
    }
}

bool UIBigDataScroller::IsVisible(const UIScrollerElement& element) {
    const toolkit::Widget* widget = element.Widget();
    return widget != nullptr && widget->IsVisible();
}

void UIBigDataScroller::OnFixedStep(const engine::Frame& /*frame*/) {
    // The checks below need a second element, and with an empty pool size() - 2 would wrap around.
    if (elements_.size() < 2)
        return;
    if (IsVisible(*elements_[1]))
        RepositionChild(*elements_.back());
    else if (IsVisible(*elements_[elements_.size() - 2]))
        RepositionChild(*elements_.front());
}

float UIBigDataScroller::SpacingAfter(float height) const {
    // A table pads every cell above and below, so two rows stand twice the padding apart.
    if (const toolkit::Table* table = Table())
        return 2 * table->padding().y;
    // Added to the row's height this gives exactly one cell: a row of 80 in a cell of 100 leaves
    // 20.
    if (const toolkit::Grid* grid = Grid())
        return grid->cellHeight() - height;
    return 0;
}

void UIBigDataScroller::RepositionChild(UIScrollerElement& element) {
    // An element that is not the first is taken to be the last, so only the two end elements may
    // be passed in.
    const bool toTop = &element != elements_.front().get();
    const UIScrollerElement& edge = toTop ? *elements_.front() : *elements_.back();
    if (element.Widget() == nullptr || edge.Widget() == nullptr)
        return;
    const int index = toTop ? edge.Index() - 1 : edge.Index() + 1;
    // At either end of the data the pool stays as it is: with 20 entries, nothing follows index
    // 19.
    if (index < 0 || index > maxElementIndex_)
        return;
    const float edgeHeight = HeightOf(edge);
    const float edgeY = edge.Widget()->transform().localPosition().y;
    const float step = edgeHeight + SpacingAfter(edgeHeight);
    // Y grows upwards. Below an edge row at -300 with height 80 and a table padding of 5, the step
    // is 90 and the new row lands at -390.
    elementPosition_ = toTop ? edgeY + step : edgeY - step;

    const auto at = std::find_if(elements_.begin(), elements_.end(),
                                 [&](const std::unique_ptr<UIScrollerElement>& e) { return e.get() == &element; });
    if (at == elements_.end())
        return;
    // Ownership is taken out of the list first; erasing the slot while it still held the element
    // would destroy the object that `element` refers to.
    std::unique_ptr<UIScrollerElement> moved = std::move(*at);
    elements_.erase(at);
    elements_.insert(toTop ? elements_.begin() : elements_.end(), std::move(moved));
    // Index and position are final before the callback runs, so the owner can fill the row from
    // its new index.
    element.SetIndex(index);
    engine::Transform& placed = element.Widget()->transform();
    const engine::Vector3 was = placed.localPosition();
    placed.SetLocalPosition({was.x, elementPosition_, was.z});
    // The view measures its content afresh on every drag, so nothing is cached to mark stale here.
    if (OnElementReposition)
        OnElementReposition(element);
}

void UIBigDataScroller::Register(engine::TypeRegistry& types) {
    types.Register<UIBigDataScroller>("UIBigDataScroller")
        .Base<toolkit::ScrollView>()
        .Field("contentContainer", &UIBigDataScroller::contentContainer_);
}

}  // namespace TorvaneInt::UI

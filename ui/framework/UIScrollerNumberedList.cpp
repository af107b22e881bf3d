/*
 * Feeds a big data scroller on the same object with numbered text. The first frame installs the
 * reposition handler, builds the scroller and fills the elements it made; after that each
 * reposition refills just the element concerned, from its current index.
 */
#include "ui/framework/UIScrollerNumberedList.h"

#include <string_view>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Label.h"
#include "ui/framework/UIBigDataScroller.h"

namespace TorvaneInt::UI {

std::string UIScrollerNumberedList::TextOf(int index) const {
    constexpr std::string_view kSlot = "{0}";
    // Widened before adding, so a large index plus _firstNumber cannot overflow int. Index 4 with
    // _firstNumber 1 gives "5".
    const std::string number = std::to_string(static_cast<long long>(index) + _firstNumber);
    std::string text;
    std::size_t from = 0;
    // Only the format is searched, never the inserted number. With "{0}/{0}" and number 3, slots
    // are found at 0 and 4, from moves to 3 and then 7, and the result is "3/3".
    for (std::size_t at = _format.find(kSlot); at != std::string::npos; at = _format.find(kSlot, from)) {
        text.append(_format, from, at - from).append(number);
        from = at + kSlot.size();
    }
    return text.append(_format, from);
}

void UIScrollerNumberedList::Fill(UIScrollerElement& element) const {
    // With _length 5, index 4 is the last to get text; index 5 clears the label left from an
    // earlier entry.
    if (auto* label = element.GetComponent<toolkit::Label>())
        label->SetText(element.Index() < _length ? TextOf(element.Index()) : std::string());
}

void UIScrollerNumberedList::OnFirstFrame(const engine::Frame& /*frame*/) {
    auto* scroller = GetComponent<UIBigDataScroller>();
    if (scroller == nullptr)
        throw engine::MissingComponentError("UIBigDataScroller", name(),
                                            "the numbered list '" + name() + "' has no UIBigDataScroller");
    scroller->OnElementReposition = [self = engine::Ref<UIScrollerNumberedList>(this)](UIScrollerElement& element) {
        if (const UIScrollerNumberedList* list = self.Get())
            list->Fill(element);
    };
    scroller->Construct(_length);
    // Gives the starting elements their text without relying on a reposition.
    for (const auto& element : scroller->Elements())
        Fill(*element);
}

void UIScrollerNumberedList::Register(engine::TypeRegistry& types) {
    types.Register<UIScrollerNumberedList>("UIScrollerNumberedList")
        .Field("_length", &UIScrollerNumberedList::_length)
        .Field("_format", &UIScrollerNumberedList::_format)
        .Field("_firstNumber", &UIScrollerNumberedList::_firstNumber);
}

}  // namespace TorvaneInt::UI

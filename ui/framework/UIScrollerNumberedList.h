#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace TorvaneInt::UI {

class UIScrollerElement;

// The simplest owner of a UIBigDataScroller: on its first frame it builds the scroller on its own object over
// `_length` entries and keeps every element's first label showing its entry, `_format` with each "{0}" replaced
// by the entry's number (its index plus `_firstNumber`). An element past the last entry shows nothing.
class UIScrollerNumberedList : public engine::Component {
public:
    // The text of an entry.
    std::string TextOf(int index) const;

    // Throws MissingComponentError without a scroller on the object, and what the scroller's Construct throws.
    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    void Fill(UIScrollerElement& element) const;

    int _length = 0;
    std::string _format = "{0}";
    int _firstNumber = 1;
};

}  // namespace TorvaneInt::UI

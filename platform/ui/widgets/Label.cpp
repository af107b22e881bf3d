#include "platform/ui/widgets/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/ui/Localization.h"
#include "platform/ui/widgets/UIGeometry.h"

namespace toolkit {

// Read lazily and again whenever the language differs from the one the text was read in: whoever looks at the
// label after a language switch (a renderer, a test, a layout) sees the new language at once, with no listener to
// subscribe or forget.
const std::string& Label::text() const {
    if (_key.empty())
        return _text;
    const LocalizationTable* table = Localization::Current();
    if (table == nullptr)
        return _key;
    if (!shownValid_ || shownKey_ != _key || shownLanguage_ != table->Language()) {
        shown_ = table->Get(_key);
        shownKey_ = _key;
        shownLanguage_ = table->Language();
        shownValid_ = true;
    }
    return shown_;
}

void Label::SetText(std::string text) {
    _text = std::move(text);
    _key.clear();
}

void Label::SetKey(std::string key) {
    _key = std::move(key);
    shownValid_ = false;
}

void Label::SetFontSize(float size) {
    if (!std::isfinite(size) || size <= 0)
        throw engine::ArgumentError("a label's font size must be above 0", "size");
    _fontSize = size;
}

std::vector<TextLine> Label::lines() const {
    return LayOutText(text(), _fontSize, _wrap ? _size.x : 0, TextMeasure::Current());
}

engine::Vector2 Label::printedSize() const {
    const std::vector<TextLine> all = lines();
    float width = 0;
    for (const TextLine& line : all)
        width = std::max(width, line.width);
    return {width, static_cast<float>(all.size()) * TextMeasure::Current().LineHeight(_fontSize)};
}

float Label::screenFontSize() const {
    return _fontSize * geometry::ScreenScale(transform()).y;
}

void Label::Register(engine::TypeRegistry& types) {
    types.Register<Label>("Label")
        .Base<Widget>()
        .Field("_key", &Label::_key)
        .Field("_text", &Label::_text)
        .Field("_fontSize", &Label::_fontSize)
        .Field("_alignment", &Label::_alignment)
        .Field("_wrap", &Label::_wrap);
}

}  // namespace toolkit

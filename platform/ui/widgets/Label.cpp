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

namespace {

// Rounding in the sums must not call a text that exactly fits too big.
constexpr float kFitSlack = 1e-3f;

engine::Vector2 SizeOf(const std::vector<TextLine>& lines, float fontSize, const ITextMeasure& measure) {
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return {width, static_cast<float>(lines.size()) * measure.LineHeight(fontSize)};
}

bool Fits(engine::Vector2 printed, engine::Vector2 room) {
    return printed.x <= room.x + kFitSlack && printed.y <= room.y + kFitSlack;
}

}  // namespace

float Label::FittedSize() const {
    const ITextMeasure& measure = TextMeasure::Current();
    const std::string& shown = text();
    if (fit_ && fit_->text == shown && fit_->fontSize == _fontSize && fit_->size == _size && fit_->wrap == _wrap &&
        fit_->measure == &measure)
        return fit_->shown;

    const float wrapWidth = _wrap ? _size.x : 0;
    const float floor = _fontSize * MIN_FIT_SCALE;
    const engine::Vector2 full = SizeOf(LayOutText(shown, _fontSize, wrapWidth, measure), _fontSize, measure);
    float size = _fontSize;
    if (!Fits(full, _size)) {
        if (!_wrap) {
            // Unwrapped lines keep their breaks, so the whole block scales with the size.
            float scale = 1;
            if (full.x > 0)
                scale = std::min(scale, _size.x / full.x);
            if (full.y > 0)
                scale = std::min(scale, _size.y / full.y);
            size = std::max(floor, _fontSize * scale);
        } else {
            // Wrapped text breaks differently at each size: the largest size that fits, by halving the interval.
            float low = floor, high = _fontSize;
            for (int step = 0; step < 12; ++step) {
                const float middle = (low + high) * 0.5f;
                if (Fits(SizeOf(LayOutText(shown, middle, wrapWidth, measure), middle, measure), _size))
                    low = middle;
                else
                    high = middle;
            }
            size = low;
        }
    }
    fit_ = Fit{shown, _fontSize, _size, _wrap, &measure, size};
    return size;
}

float Label::shownFontSize() const {
    return _shrinkToFit ? FittedSize() : _fontSize;
}

bool Label::overflows() const {
    return !Fits(printedSize(), _size);
}

std::vector<TextLine> Label::lines() const {
    return LayOutText(text(), shownFontSize(), _wrap ? _size.x : 0, TextMeasure::Current());
}

engine::Vector2 Label::printedSize() const {
    const float size = shownFontSize();
    return SizeOf(lines(), size, TextMeasure::Current());
}

// Each line's band from the font's ascent to its descent sits in the middle of its line height, and the lines
// together in the middle of the rect: the measure's real extents, not the em square, centre the letters.
float Label::firstBaseline() const {
    const ITextMeasure& measure = TextMeasure::Current();
    const float size = shownFontSize();
    const float lineHeight = measure.LineHeight(size);
    const std::size_t count = std::max<std::size_t>(1, lines().size());
    const float block = static_cast<float>(count) * lineHeight;
    const float band = measure.Ascent(size) + measure.Descent(size);
    return (_size.y - block) * 0.5f + (lineHeight - band) * 0.5f + measure.Ascent(size);
}

float Label::screenFontSize() const {
    return shownFontSize() * geometry::ScreenScale(transform()).y;
}

void Label::Register(engine::TypeRegistry& types) {
    types.Register<Label>("Label")
        .Base<Widget>()
        .Field("_key", &Label::_key)
        .Field("_text", &Label::_text)
        .Field("_fontSize", &Label::_fontSize)
        .Field("_alignment", &Label::_alignment)
        .Field("_wrap", &Label::_wrap)
        .Field("_shrinkToFit", &Label::_shrinkToFit);
}

}  // namespace toolkit

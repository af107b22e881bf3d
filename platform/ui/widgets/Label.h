#pragma once

#include <string>
#include <vector>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/TextMeasure.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

enum class TextAlignment { Left, Center, Right };

// A text widget: either the localisation table's text for `_key`, read again whenever the language changes, or the
// plain `_text` when there is no key. The lines are laid out in the widget's width when `_wrap` is on, with the
// measure in use (TextMeasure); they are stacked from the top of the rect, each aligned by `_alignment`.
class Label : public Widget {
public:
    // The shown text: the key's text in the current language, the plain text, or, with a key but no localisation
    // table installed, the key itself.
    const std::string& text() const;
    // Shows plain text and forgets the key.
    void SetText(std::string text);
    const std::string& key() const { return _key; }
    // Shows the key's text from now on, in whichever language is current.
    void SetKey(std::string key);

    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);  // ArgumentError unless above 0 and finite
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The lines in UI units, for the current text, language and measure.
    std::vector<TextLine> lines() const;
    // The size the lines take, in UI units.
    engine::Vector2 printedSize() const;
    // The font size in screen pixels, for a renderer.
    float screenFontSize() const;

    static void Register(engine::TypeRegistry& types);

private:
    std::string _key;
    std::string _text;
    float _fontSize = 24;
    TextAlignment _alignment = TextAlignment::Center;
    bool _wrap = false;

    mutable std::string shown_;
    mutable std::string shownKey_;
    mutable std::string shownLanguage_;
    mutable bool shownValid_ = false;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});

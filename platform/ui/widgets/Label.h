#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/TextMeasure.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

enum class TextAlignment { Left, Center, Right };

// A text widget: either the localisation table's text for `_key`, read again whenever the language changes, or the
// plain `_text` when there is no key. The lines are laid out in the widget's width when `_wrap` is on, with the
// measure in use (TextMeasure); each is aligned by `_alignment`, and together they are centred on the rect's height.
//
// A text that would pass its rect (wider than it, or, stacked, taller) is shown smaller, at the largest size that
// fits, down to MIN_FIT_SCALE of `_fontSize`: a caption translated into a longer language stays inside its button.
// A text that does not fit even there is shown at that floor and passes the rect (overflows() tells). Content that
// must keep its size whatever the text turns `_shrinkToFit` off.
class Label : public Widget {
public:
    static constexpr float MIN_FIT_SCALE = 0.5f;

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
    bool shrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool shrink) { _shrinkToFit = shrink; }

    // The size the text is shown at, in UI units: the font size, or the smaller one at which it fits the rect.
    float shownFontSize() const;
    // Whether the text passes the rect at the size it is shown at.
    bool overflows() const;
    // The lines in UI units at the shown size, for the current text, language and measure.
    std::vector<TextLine> lines() const;
    // The size the lines take, in UI units.
    engine::Vector2 printedSize() const;
    // From the rect's top down to the first line's baseline, in UI units; each further line is one LineHeight of
    // the shown size lower.
    float firstBaseline() const;
    // The shown size in screen pixels, for a renderer.
    float screenFontSize() const;

    bool DrawsItself() const override { return true; }

    static void Register(engine::TypeRegistry& types);

private:
    std::string _key;
    std::string _text;
    float _fontSize = 24;
    TextAlignment _alignment = TextAlignment::Center;
    bool _wrap = false;
    bool _shrinkToFit = true;

    float FittedSize() const;

    // The fitted size of the last text, rect and measure asked about: a renderer asks every frame.
    struct Fit {
        std::string text;
        float fontSize = 0;
        engine::Vector2 size;
        bool wrap = false;
        const ITextMeasure* measure = nullptr;
        float shown = 0;
    };
    mutable std::optional<Fit> fit_;
    mutable std::string shown_;
    mutable std::string shownKey_;
    mutable std::string shownLanguage_;
    mutable bool shownValid_ = false;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});

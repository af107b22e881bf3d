/*
 * Paints a row of dots from a stage number and lets the dot of the current stage pulse. The two
 * colours are read from the first dot's tweener when first needed and then kept, so later calls no
 * longer depend on that tweener.
 */
#include "ui/screens/StagesGlobalProgress.h"

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/widgets/Sprite.h"

namespace Project_Karvold::UI {

void StagesGlobalProgress::Set(int stageNumber) {
    if (_stages.empty())
        return;
    if (!filledColor || !emptyColor) {
        toolkit::Sprite* first = _stages.front().Get();
        const auto* pulse = first ? first->GetComponent<toolkit::ColorTweener>() : nullptr;
        if (!pulse)
            throw engine::MissingComponentError("ColorTweener", first ? first->name() : name(),
                                                "the first progress dot needs a ColorTweener for its colours");
        if (!filledColor)
            filledColor = pulse->to();
        if (!emptyColor)
            emptyColor = pulse->from();
    }
    // Turns a stage counted from 1 into a dot counted from 0: stage 7 gives 7 % 5 - 1 = 1, so two
    // dots are filled; stage 5 leaves no remainder and takes the last place, 4.
    const int current = stageNumber % GROUP_SIZE == 0 ? GROUP_SIZE - 1 : stageNumber % GROUP_SIZE - 1;
    for (std::size_t i = 0; i < _stages.size(); ++i) {
        toolkit::Sprite* dot = _stages[i].Get();
        if (!dot)
            continue;
        const int place = static_cast<int>(i);
        dot->SetColor(place > current ? *emptyColor : *filledColor);
        // Tweeners of the other dots are switched off, which also stops the pulse of an earlier
        // stage. A dot without one just keeps its flat colour.
        if (auto* pulse = dot->GetComponent<toolkit::ColorTweener>())
            pulse->SetEnabled(place == current);
    }
}

void StagesGlobalProgress::Register(engine::TypeRegistry& types) {
    types.Register<StagesGlobalProgress>("StagesGlobalProgress").Field("_stages", &StagesGlobalProgress::_stages);
}

}  // namespace Project_Karvold::UI

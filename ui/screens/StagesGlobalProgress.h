#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Sprite;
}

namespace Project_Karvold::UI {

// The lobby's progress dots: one per stage of the current group of five, filled up to the player's stage, which
// pulses with the colour tweener of its dot. The colours are the first dot's tweener's, end (filled) and start
// (empty), unless set.
class StagesGlobalProgress : public engine::Component {
public:
    static constexpr int GROUP_SIZE = 5;

    // Without colours set, the first dot needs a ColorTweener: a MissingComponentError otherwise.
    void Set(int stageNumber);

    static void Register(engine::TypeRegistry& types);

private:
    std::vector<engine::Ref<toolkit::Sprite>> _stages;
    std::optional<engine::Color> filledColor;
    std::optional<engine::Color> emptyColor;
};

}  // namespace Project_Karvold::UI

/*
 * Walks a widget tree and gathers its content mistakes in a list instead of stopping at the first.
 * Sprites are checked first, then each button's state sprites and click bindings. Both passes look
 * names up through the same atlas helper, which turns a failed load into an ordinary message.
 */
#include "platform/ui/widgets/WidgetCheck.h"

#include <array>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/widgets/AtlasCache.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Sprite.h"

namespace toolkit {

namespace {

using engine::PathOf;

// A problem with the sprite name, or none.
std::optional<std::string> SpriteProblem(const std::string& atlasPath, const std::string& spriteName) {
    if (atlasPath.empty())
        return "sprite \"" + spriteName + "\" names no atlas";
    try {
        // A loaded atlas without the name and an atlas that fails to load give different messages.
        // Only engine::Error is caught; any other exception leaves CheckWidgets and loses the
        // errors gathered so far.
        if (AtlasCache::Get(atlasPath)->Find(spriteName) == nullptr)
            return "atlas \"" + atlasPath + "\" has no sprite \"" + spriteName + "\"";
    } catch (const engine::Error& e) {
        return "atlas \"" + atlasPath + "\" does not load: " + e.what();
    }
    return std::nullopt;
}

bool HasOperation(const engine::SceneObject& object, const std::string& method) {
    const engine::TypeRegistry& registry = object.world()->types();
    for (const auto& component : object.components()) {
        // A component whose type the registry does not know is passed over, so it cannot satisfy a
        // binding.
        const engine::TypeInfo* type = registry.TypeOf(*component);
        if (type != nullptr && type->FindMethod(method) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

engine::ContentErrors CheckWidgets(const engine::SceneObject& root, const std::string& file) {
    engine::ContentErrors errors;
    for (const Sprite* sprite : root.FindAllInChildren<Sprite>(true)) {
        if (sprite->spriteName().empty())
            continue;
        if (auto problem = SpriteProblem(sprite->atlasPath(), sprite->spriteName()))
            errors.push_back({file, PathOf(sprite->sceneObject()), "Sprite._spriteName", *problem});
    }
    static constexpr std::array<std::pair<ButtonState, const char*>, 4> kStates{{
        {ButtonState::Normal, "Button._normalSprite"},
        {ButtonState::Hover, "Button._hoverSprite"},
        {ButtonState::Pressed, "Button._pressedSprite"},
        {ButtonState::Disabled, "Button._disabledSprite"},
    }};
    for (Button* button : root.FindAllInChildren<Button>(true)) {
        const std::string path = PathOf(button->sceneObject());
        // Null both for a missing target and for one that is not a Sprite. Neither is an error
        // until a state names a sprite, because the state's name is looked up in the target's
        // atlas.
        const auto* sprite = dynamic_cast<const Sprite*>(button->target());
        for (const auto& [state, field] : kStates) {
            const std::string& name = button->spriteName(state);
            if (name.empty())
                continue;
            if (sprite == nullptr)
                errors.push_back(
                    {file, path, field, "sprite \"" + name + "\" set, but the button's target is no Sprite"});
            else if (auto problem = SpriteProblem(sprite->atlasPath(), name))
                errors.push_back({file, path, field, *problem});
        }
        const auto& targets = button->bindingTargets();
        const auto& methods = button->bindingMethods();
        // Unequal lists add one error, and the pairs they share are still checked: 3 targets with
        // 2 operations report the count, then indexes 0 and 1 are examined.
        if (targets.size() != methods.size())
            errors.push_back({file, path, "Button._onClickMethods",
                              std::to_string(methods.size()) + " operations for " + std::to_string(targets.size()) +
                                  " targets in _onClickTargets"});
        for (std::size_t i = 0; i < std::min(targets.size(), methods.size()); ++i) {
            const std::string field = "Button._onClickTargets[" + std::to_string(i) + "]";
            const engine::SceneObject* target = targets[i].Get();
            // An empty target is reported against the targets list, a missing operation against
            // the methods list, so the error points to the entry concerned.
            if (target == nullptr)
                errors.push_back({file, path, field, "names no object"});
            else if (!HasOperation(*target, methods[i]))
                errors.push_back({file, path, "Button._onClickMethods[" + std::to_string(i) + "]",
                                  "no component of '" + PathOf(*target) + "' has an operation \"" + methods[i] + "\""});
        }
    }
    return errors;
}

}  // namespace toolkit

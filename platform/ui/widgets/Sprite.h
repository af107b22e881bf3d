#pragma once

#include <memory>
#include <string>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Atlas.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

enum class SpriteType {
    Simple,  // the picture stretched over the rect
    Sliced,  // the borders keep their size, the middle stretches
};

enum class FillDirection {
    None,        // the whole rect
    Horizontal,  // from the left edge, fillAmount of the width
    Vertical,    // from the bottom edge, fillAmount of the height
};

// A picture from a named atlas (`_atlas`, an asset path such as "UI/Main", read through AtlasCache), tinted by the
// final colour. A name the atlas does not have, or an atlas that does not load, is a content error: it is logged
// once per name (so a content check that runs the scene reports it), and the sprite draws nothing meanwhile.
class Sprite : public Widget {
public:
    const std::string& atlasPath() const { return _atlas; }
    void SetAtlas(std::string assetPath);
    const std::string& spriteName() const { return _spriteName; }
    void SetSpriteName(std::string name);

    SpriteType type() const { return _type; }
    void SetType(SpriteType type) { _type = type; }
    FillDirection fillDirection() const { return _fillDirection; }
    void SetFillDirection(FillDirection direction) { _fillDirection = direction; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // The atlas, or null when it does not load.
    std::shared_ptr<const Atlas> atlas() const;
    // The sprite's rectangle and borders on the sheet, or null for an unknown name or atlas.
    const AtlasSprite* sprite() const;
    // The part of screenRect() the fill covers: what a renderer draws.
    UiBox filledScreenRect() const;

    bool DrawsItself() const override { return true; }
    void OnCreate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ReportIfMissing() const;

    std::string _atlas;
    std::string _spriteName;
    SpriteType _type = SpriteType::Simple;
    FillDirection _fillDirection = FillDirection::None;
    float _fillAmount = 1;

    mutable std::string reportedFor_;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::SpriteType, {"Simple", 0}, {"Sliced", 1});
KARVOLD_ENUM(toolkit::FillDirection, {"None", 0}, {"Horizontal", 1}, {"Vertical", 2});

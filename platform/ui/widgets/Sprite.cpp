/*
 * Looks up a picture by atlas path and name, and works out how much of its rect the fill covers.
 * Lookups for drawing turn a failure into null. ReportIfMissing repeats the lookup on creation and
 * after either setter, to log what went wrong.
 */
#include "platform/ui/widgets/Sprite.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/ui/widgets/AtlasCache.h"

namespace toolkit {

// The new path is checked at once against the name held at that moment.
void Sprite::SetAtlas(std::string assetPath) {
    _atlas = std::move(assetPath);
    ReportIfMissing();
}

void Sprite::SetSpriteName(std::string name) {
    _spriteName = std::move(name);
    ReportIfMissing();
}

void Sprite::SetFillAmount(float amount) {
    _fillAmount = engine::math::Clamp01(amount);
}

std::shared_ptr<const Atlas> Sprite::atlas() const {
    if (_atlas.empty())
        return nullptr;
    // Only engine::Error becomes null; other exceptions pass through to the caller.
    try {
        return AtlasCache::Get(_atlas);
    } catch (const engine::Error&) {
        return nullptr;
    }
}

const AtlasSprite* Sprite::sprite() const {
    const std::shared_ptr<const Atlas> sheet = atlas();
    // The cache keeps the atlas for the whole run, so the sprite outlives this shared pointer.
    return sheet != nullptr ? sheet->Find(_spriteName) : nullptr;
}

// The corner stays put, so the fill grows from the left or bottom: a 200 wide rect at 0.25 becomes
// 50 wide. With None the amount has no effect.
UiBox Sprite::filledScreenRect() const {
    UiBox rect = screenRect();
    if (_fillDirection == FillDirection::Horizontal)
        rect.width *= _fillAmount;
    else if (_fillDirection == FillDirection::Vertical)
        rect.height *= _fillAmount;
    return rect;
}

void Sprite::OnCreate() {
    ReportIfMissing();
}

// Once per atlas and name, so a sprite that keeps being set to a missing name does not flood the log.
void Sprite::ReportIfMissing() const {
    // A sprite with no name is not an error, whatever its atlas.
    if (_spriteName.empty())
        return;
    // The line break keeps the two parts apart, so "a" with "bc" and "ab" with "c" give different
    // keys.
    const std::string key = _atlas + "\n" + _spriteName;
    if (key == reportedFor_)
        return;
    std::string problem;
    if (_atlas.empty()) {
        problem = "sprite \"" + _spriteName + "\" names no atlas (_atlas is empty)";
    } else {
        try {
            if (AtlasCache::Get(_atlas)->Find(_spriteName) == nullptr)
                problem = "atlas \"" + _atlas + "\" has no sprite \"" + _spriteName + "\"";
        } catch (const engine::Error& e) {
            problem = "atlas \"" + _atlas + "\" does not load: " + e.what();
        }
    }
    if (problem.empty())
        return;
    // Set only after a failure, so a pair that resolves is looked up again on each call.
    reportedFor_ = key;
    engine::Log::Error("Sprite on '" + name() + "': " + problem);
}

void Sprite::Register(engine::TypeRegistry& types) {
    types.Register<Sprite>("Sprite")
        .Base<Widget>()
        .Field("_atlas", &Sprite::_atlas)
        .Field("_spriteName", &Sprite::_spriteName)
        .Field("_type", &Sprite::_type)
        .Field("_fillDirection", &Sprite::_fillDirection)
        .Field("_fillAmount", &Sprite::_fillAmount);
}

}  // namespace toolkit

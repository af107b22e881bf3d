#pragma once

namespace engine {
class TypeRegistry;
}

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentError.h"

// Component and asset types that the content fixtures name, registered as a game would register its own.
namespace engine::content_test {

enum class Stance : std::int32_t { Idle = 0, Guard = 1, Charge = 2 };

class Channel : public DataAsset {
public:
    std::int32_t _value = 0;
    std::string _title;
    Ref<SceneObject> _template;
    Channel* _next = nullptr;
};

class OtherAsset : public DataAsset {};

class Marker : public Component {
public:
    std::int32_t _id = 0;
};

// One field of every kind content can set.
// Cannot do without its channel and the markers it watches.
class Watcher : public Component {
public:
    Channel* _channel = nullptr;
    std::vector<Ref<Marker>> _watched;
};

class Probe : public Component {
public:
    bool _flag = false;
    std::int32_t _count = 0;
    float _speed = 0;
    double _precise = 0;
    std::string _label;
    Stance _stance = Stance::Idle;
    Vector2 _offset;
    Vector3 _target;
    Color _tint;
    Color _shade;
    std::vector<std::int32_t> _counts;
    std::vector<Stance> _stances;
    Ref<SceneObject> _self;
    Ref<Marker> _marker;
    std::vector<Ref<SceneObject>> _waypoints;
    Channel* _channel = nullptr;
    std::vector<Channel*> _channels;
    Ref<SceneObject> _prefab;
    Ref<Marker> _prefabMarker;
};

// Notes, when it wakes, the id of its partner: every field of a scene must be set by then.
class Waker : public Component {
public:
    static std::vector<std::string>& Log();
    void OnCreate() override;

    Ref<Marker> _partner;
    Channel* _channel = nullptr;
    Ref<SceneObject> _prefab;
};

// Asks for a scene load from its OnFrame, once.
class SceneSwitcher : public Component {
public:
    SceneSwitcher() { TakePart(engine::phases::kFrame); }
    void OnFrame(const engine::Frame& frame) override;
    std::int32_t _buildIndex = 0;

private:
    bool done_ = false;
};

class Crasher : public Component {
public:
    void OnFirstFrame(const engine::Frame& frame) override;
};

void RegisterTestTypes(engine::TypeRegistry& types);

// Errors as their texts, so that a failing comparison prints them.
std::vector<std::string> Texts(const ContentErrors& errors);

// A folder under tests/platform/engine/content/fixtures.
std::filesystem::path Fixture(const std::string& name);

}  // namespace engine::content_test

KARVOLD_ENUM(engine::content_test::Stance, {"Idle", 0}, {"Guard", 1}, {"Charge", 2});

/*
 * Supplies what the content tests share: the behaviour of the test components, their registration
 * by name, and small helpers. RegisterTestTypes ties the type and field names written in content
 * to C++ classes and members, so it has to run before content that uses them is loaded. Waker and
 * SceneSwitcher act from engine callbacks and leave something a test can check, a log line or a
 * changed scene.
 */
#include "tests/platform/engine/content/ContentTestTypes.h"

#include "platform/engine/Errors.h"
#include "platform/engine/content/EngineTypes.h"
#include "platform/engine/content/Scenes.h"

namespace engine::content_test {

std::vector<std::string>& Waker::Log() {
    // One log for the whole process, shared by all Wakers: entries outlive the test that made them
    // until someone clears it.
    static std::vector<std::string> log;
    return log;
}

void Waker::OnCreate() {
    // Gives lines such as "Camp saw 6"; a partner that is not set is written as "nothing" instead
    // of being dereferenced.
    Log().push_back(sceneObject().name() + " saw " + (_partner ? std::to_string(_partner->_id) : "nothing"));
}

void SceneSwitcher::OnFrame(const engine::Frame& /*frame*/) {
    if (done_)
        return;
    // Set before the call, so later frames return early and one component asks for one load.
    done_ = true;
    Scenes::Current().LoadScene(_buildIndex);
}

void Crasher::OnFirstFrame(const engine::Frame& /*frame*/) {
    throw InvalidOperationError("crashed on start");
}

void RegisterTestTypes(engine::TypeRegistry& types) {
    RegisterEngineTypes(types);
    TypeRegistry& registry = types;
    registry.Register<Channel>("TestChannel")
        .Field("_value", &Channel::_value)
        .Field("_title", &Channel::_title)
        .Field("_template", &Channel::_template)
        .Field("_next", &Channel::_next);
    registry.Register<OtherAsset>("OtherAsset");
    registry.Register<Marker>("Marker").Field("_id", &Marker::_id);
    // Required() follows the field it applies to, so both fields of Watcher are marked.
    registry.Register<Watcher>("Watcher")
        .Field("_channel", &Watcher::_channel)
        .Required()
        .Field("_watched", &Watcher::_watched)
        .Required();
    registry.Register<Probe>("Probe")
        .Field("_flag", &Probe::_flag)
        .Field("_count", &Probe::_count)
        .Field("_speed", &Probe::_speed)
        .Field("_precise", &Probe::_precise)
        .Field("_label", &Probe::_label)
        .Field("_stance", &Probe::_stance)
        .Field("_offset", &Probe::_offset)
        .Field("_target", &Probe::_target)
        .Field("_tint", &Probe::_tint)
        .Field("_shade", &Probe::_shade)
        .Field("_counts", &Probe::_counts)
        .Field("_stances", &Probe::_stances)
        .Field("_self", &Probe::_self)
        .Field("_marker", &Probe::_marker)
        .Field("_waypoints", &Probe::_waypoints)
        .Field("_channel", &Probe::_channel)
        .Field("_channels", &Probe::_channels)
        .Field("_prefab", &Probe::_prefab)
        .Field("_prefabMarker", &Probe::_prefabMarker);
    registry.Register<Waker>("Waker")
        .Field("_partner", &Waker::_partner)
        .Field("_channel", &Waker::_channel)
        .Field("_prefab", &Waker::_prefab);
    registry.Register<SceneSwitcher>("SceneSwitcher").Field("_buildIndex", &SceneSwitcher::_buildIndex);
    registry.Register<Crasher>("Crasher");
}

std::vector<std::string> Texts(const ContentErrors& errors) {
    std::vector<std::string> texts;
    for (const ContentError& error : errors)
        texts.push_back(error.Text());
    return texts;
}

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/engine/content/fixtures" / name;
}

}  // namespace engine::content_test

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Services;
}

namespace analytics_client {

// An event's parameters, names with their texts, in the order they are written.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Reports named events with text parameters by appending one JSON line per event to FILE_NAME in a folder (the
// player's data folder), stamped with the engine's UTC clock and the run's id:
//
//     {"event":"level_start","parameters":{"level":"3"},"utc":"2000-01-01T00:00:05.5000000Z","run":"headless"}
//
// Each line is handed to the system in one write before ReportEvent returns, so a crash of the game loses none and
// never leaves half of one behind another. It is not synced to the disk: a frame must not wait for the disk at the
// end of a battle, and losing the last events to a power cut is acceptable. A write that fails is logged as an error
// and that event is lost: the game never stops for its analytics. Main thread only.
class AnalyticsClient {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    // The run id of headless runs, which must read the same every time.
    static constexpr const char* HEADLESS_RUN_ID = "headless";

    // A client that drops every event: the shared instance until the application installs one.
    AnalyticsClient() = default;
    // Writes to folder/FILE_NAME; the folder is expected to exist (DataFolder::Resolve makes it).
    AnalyticsClient(const std::filesystem::path& folder, std::string runId);

    // An empty name is an ArgumentNullError "name", a parameter named twice an ArgumentError "parameters"; neither
    // writes anything. Texts that are not UTF-8 keep their valid parts, the rest becomes U+FFFD.
    void ReportEvent(std::string_view name, const EventParameters& parameters);

    // Empty for a client that drops its events.
    const std::filesystem::path& filePath() const { return filePath_; }
    const std::string& runId() const { return runId_; }

    // The single shared instance the game reports through: the installed client, or one that drops every event.
    static AnalyticsClient& Instance();
    // The client of a world's services (engine/Services.h), or one that drops every event.
    static AnalyticsClient& In(const engine::Services& services);
    // Installs the shared instance; nullptr uninstalls it. The caller keeps it alive while installed.
    static void Use(AnalyticsClient* client);

    // 32 hexadecimal digits from the system's random source, for runs in a window.
    static std::string RandomRunId();

private:
    std::filesystem::path filePath_;
    std::string runId_;
};

}  // namespace analytics_client

/*
 * Turns a named event into one line of JSON and appends it to a file that is opened afresh for
 * each event. ReportEvent checks its arguments, builds and stamps the line, then hands it to
 * AppendLine, whose returned text decides whether an error is logged. Instance and In fall back to
 * one shared client without a path, so callers need no null check.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/engine/DateTime.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/engine/Services.h"

namespace analytics_client {

namespace {

// ISO 8601 with the full tick precision: 2000-01-01T00:01:23.2500000Z.
std::string UtcText(const engine::DateTime& at) {
    char text[64];
    // The remainder is the ticks past the whole second, padded to seven digits: 500 ticks print as
    // .0000500, where a bare .500 would read as half a second.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", at.Year(), at.Month(), at.Day(),
                  at.Hour(), at.Minute(), at.Second(),
                  static_cast<long long>(at.Ticks() % engine::DateTime::kTicksPerSecond));
    return text;
}

// The whole line in one write where the system allows; the error text, or empty when the system has it all.
std::string AppendLine(const std::filesystem::path& path, const std::string& line) {
    // A named pipe in the file's place would hold the game until something read it.
    const engine::FileOpening opening = engine::OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (opening.refusal == engine::FileRefusal::NotAFile)
        return "it is " + opening.standing + ", not a file";
    if (opening.fd < 0)
        return std::strerror(opening.error);
    const int fd = opening.fd;
    // A line cut short (a file-size limit or a full disk mid-line) is taken back, so the record stays whole lines.
    struct stat before {};
    // The size before the write is the length to cut back to; without it a partial line is left as
    // it is.
    const bool sized = ::fstat(fd, &before) == 0;
    std::string error;
    // A write may take fewer bytes than asked: if 50 of 120 go first, the next round offers the
    // other 70.
    for (std::size_t written = 0; written < line.size() && error.empty();) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? std::strerror(errno) : "nothing was written";
        else
            written += static_cast<std::size_t>(n);
    }
    if (!error.empty() && sized && ::ftruncate(fd, before.st_size) != 0)
        error += " (and the part written could not be taken back)";
    // Closing can still report a failed write, but an earlier error is kept as the cause.
    if (::close(fd) != 0 && error.empty())
        error = std::strerror(errno);
    return error;
}

}  // namespace

AnalyticsClient::AnalyticsClient(const std::filesystem::path& folder, std::string runId)
    : filePath_(folder / FILE_NAME), runId_(std::move(runId)) {}

void AnalyticsClient::ReportEvent(std::string_view name, const EventParameters& parameters) {
    if (name.empty())
        throw engine::ArgumentNullError("name");
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        if (values.contains(key))
            throw engine::ArgumentError("An item with the same key has already been added. Key: " + key, "parameters");
        values[key] = value;
    }
    // Tested after the arguments, so a client that drops its events refuses the same bad calls as
    // one that writes.
    if (filePath_.empty())
        return;
    nlohmann::ordered_json event = nlohmann::ordered_json::object();
    event["event"] = std::string(name);
    event["parameters"] = std::move(values);
    event["utc"] = UtcText(engine::DateTime::UtcNow());
    event["run"] = runId_;
    // An indent of -1 keeps the event on one line and line breaks inside texts are escaped, so the
    // added one is the only one.
    const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    const std::string error = AppendLine(filePath_, line);
    if (!error.empty())
        engine::Log::Error("Analytics: the event \"" + std::string(name) + "\" was not written to " +
                           filePath_.string() + ": " + error);
}

namespace {
AnalyticsClient& Dropping() {
    static AnalyticsClient dropping;
    return dropping;
}
}  // namespace

AnalyticsClient& AnalyticsClient::Instance() {
    AnalyticsClient* installed = engine::Installed<AnalyticsClient>::Current();
    return installed ? *installed : Dropping();
}

AnalyticsClient& AnalyticsClient::In(const engine::Services& services) {
    AnalyticsClient* found = services.Find<AnalyticsClient>();
    return found ? *found : Dropping();
}

void AnalyticsClient::Use(AnalyticsClient* client) {
    engine::Installed<AnalyticsClient>::Use(client);
}

std::string AnalyticsClient::RandomRunId() {
    std::random_device source;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Eight digits and the closing zero fill the nine bytes. Padding keeps small values at
        // full width, 255 as 000000ff, so the id's length is fixed.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    return id;
}

}  // namespace analytics_client

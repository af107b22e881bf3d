#include "core/util/TorvaneDebug.h"

#include "core/values/CultureInfo.h"
#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"

namespace TorvaneInt::Extensions {

void TorvaneDebug::Exception(const std::exception& exception, bool postInBuilds) {
    if (!postInBuilds) {
        return;
    }
    // The pointer form of dynamic_cast gives null for other exceptions, which then log their
    // what() without a kind.
    if (const auto* error = dynamic_cast<const engine::Error*>(&exception)) {
        WriteError(std::string(engine::ToString(error->Kind())) + ": " + error->what());
    } else {
        WriteError(exception.what());
    }
}

namespace {

template <typename T>
std::string DefaultText(T value) {
    return SmartVariables::FormatNumber(value, {}, SmartVariables::CultureInfo::CurrentCulture().NumberFormat());
}

}  // namespace

std::string TorvaneDebug::NumberText(float value) {
    return DefaultText(value);
}
std::string TorvaneDebug::NumberText(double value) {
    return DefaultText(value);
}
std::string TorvaneDebug::NumberText(std::int64_t value) {
    return DefaultText(value);
}
std::string TorvaneDebug::NumberText(std::uint64_t value) {
    return DefaultText(value);
}

void TorvaneDebug::WriteInfo(const std::string& text) {
    engine::Log::Info(text);
}
void TorvaneDebug::WriteWarning(const std::string& text) {
    engine::Log::Warning(text);
}
void TorvaneDebug::WriteError(const std::string& text) {
    engine::Log::Error(text);
}

}  // namespace TorvaneInt::Extensions

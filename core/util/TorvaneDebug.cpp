/*
 * Turns exceptions into error text and passes finished lines to the engine log; the Write
 * functions do not look at postInBuilds, so their callers must check it first.
 */
#include "core/util/TorvaneDebug.h"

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

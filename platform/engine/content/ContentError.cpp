/*
 * Builds an error's one-line text: each non-empty place is followed by ": ", and the message comes
 * last.
 */
#include "platform/engine/content/ContentError.h"

namespace engine {

std::string ContentError::Text() const {
    std::string text;
    for (const std::string* part : {&file, &objectPath, &field}) {
        if (part->empty())
            continue;
        text += *part;
        text += ": ";
    }
    return text + message;
}

}  // namespace engine

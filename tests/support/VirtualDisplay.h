#pragma once

#include <string>

namespace testing_support {

// An X display for tests that draw with OpenGL. The display named by $DISPLAY is used when it opens; otherwise an
// Xvfb server is started on a free display number, DISPLAY and LIBGL_ALWAYS_SOFTWARE=1 are set for the whole
// process, and the server is stopped when the process exits. Later calls reuse the first answer.
class VirtualDisplay {
public:
    // Empty when a display is ready; otherwise why not, e.g. "no display server (install xvfb)", for GTEST_SKIP.
    static const std::string& Ensure();
};

}  // namespace testing_support

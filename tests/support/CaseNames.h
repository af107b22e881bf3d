#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace karvold::testing {

// A test name gtest accepts, made of a case's description: "linear start" -> "LinearStart".
inline std::string TestNameOf(std::string_view description) {
    std::string name;
    bool startWord = true;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            startWord = true;
            continue;
        }
        name += startWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        startWord = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// Names the instances of a parameterised test after their cases' `name` field. A name may open with a short label
// and ": " ("guard dead: the ranked soldier still comes first"): the label alone names the instance, so that ctest's
// lines stay short, and the whole text still describes the case where the case prints its name.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        const std::string_view name = info.param.name;
        return TestNameOf(name.substr(0, name.find(": ")));
    }
};

}  // namespace karvold::testing

// Inside a case struct with a `name` field: test lists and failures show the case by its name, not as raw bytes.
#define KARVOLD_CASE_PRINTS_NAME(Case)                     \
    friend void PrintTo(const Case& c, std::ostream* os) { \
        *os << c.name;                                     \
    }

#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Sets the locale variables a number locale is chosen from (LC_ALL, LC_NUMERIC, LANG; an empty value unsets one)
// for the life of the object, and puts back what was there before.
class ScopedLocale {
public:
    ScopedLocale(const std::string& lcAll, const std::string& lcNumeric, const std::string& lang) {
        Set(0, lcAll);
        Set(1, lcNumeric);
        Set(2, lang);
    }
    ~ScopedLocale() {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void Set(int i, const std::string& value) {
        if (const char* old = std::getenv(kNames[i]))
            saved_[i] = old;
        if (value.empty())
            ::unsetenv(kNames[i]);
        else
            ::setenv(kNames[i], value.c_str(), 1);
    }

    std::optional<std::string> saved_[3];
};

}  // namespace testing_support

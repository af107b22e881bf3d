#pragma once

#include <string>

namespace TorvaneInt::UI {

// A number of seconds as a clock text: "m:ss" below an hour ("0:05", "10:00"), "h:mm:ss" from an hour on
// ("1:02:05"); the fraction of a second is dropped. With `bold` the text is wrapped in the toolkit's bold markup.
class TimeString {
public:
    // Throws ArgumentError("seconds") for a negative or non-finite number, or one beyond what a clock can count.
    static std::string Get(float seconds, bool bold);
    static std::string Get(double seconds, bool bold);
};

}  // namespace TorvaneInt::UI

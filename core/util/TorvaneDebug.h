#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace TorvaneInt::Extensions {

// The library's logging facade over the engine log. Nothing is written unless the caller asks for it with
// postInBuilds, so that calls can stay in shipped code.
class TorvaneDebug {
public:
    template <class Message>
    static void Log(const Message& message, bool postInBuilds = false) {
        if (postInBuilds) {
            WriteInfo(TextOf(message));
        }
    }
    template <class Message>
    static void Warning(const Message& message, bool postInBuilds = false) {
        if (postInBuilds) {
            WriteWarning(TextOf(message));
        }
    }
    template <class Message>
    static void Error(const Message& message, bool postInBuilds = false) {
        if (postInBuilds) {
            WriteError(TextOf(message));
        }
    }
    // As an error line: the error's kind and message for the engine's typed errors, its text for others.
    static void Exception(const std::exception& exception, bool postInBuilds = false);
    // Writes nothing, whatever it is given.
    template <class Message>
    static void Assertation(const Message&, bool = false) {}

    // A message's default text: texts as they are, values with ToString() through it, true and false as "True" and
    // "False", numbers in the general format of the library's number texts (floats to 7 significant digits, doubles
    // to 15: "1E+20", "0.333333333333333"), a char as its character and anything else as it streams.
    template <class Message>
    static std::string TextOf(const Message& message) {
        if constexpr (std::is_convertible_v<const Message&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (requires { message.ToString(); }) {
            return std::string(message.ToString());
        } else if constexpr (std::is_same_v<Message, bool>) {
            return message ? "True" : "False";
        } else if constexpr (std::is_same_v<Message, float>) {
            return NumberText(message);
        } else if constexpr (std::is_floating_point_v<Message>) {
            return NumberText(static_cast<double>(message));
        } else if constexpr (std::is_integral_v<Message> && !IsCharacter<Message>) {
            if constexpr (std::is_signed_v<Message>) {
                return NumberText(static_cast<std::int64_t>(message));
            } else {
                return NumberText(static_cast<std::uint64_t>(message));
            }
        } else {
            std::ostringstream text;
            text << message;
            return text.str();
        }
    }

private:
    // Character types show as characters; signed and unsigned char are the library's byte types, numbers.
    template <class T>
    static constexpr bool IsCharacter =
        std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
        std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

    // The default texts of the number texts, in the current culture.
    static std::string NumberText(float value);
    static std::string NumberText(double value);
    static std::string NumberText(std::int64_t value);
    static std::string NumberText(std::uint64_t value);

    static void WriteInfo(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);
};

}  // namespace TorvaneInt::Extensions

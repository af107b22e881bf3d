#pragma once

#include <concepts>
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

    // A message's default text: texts as they are, values with ToString() through it, numbers and anything else that
    // streams as it streams, true and false as "True" and "False".
    template <class Message>
    static std::string TextOf(const Message& message) {
        if constexpr (std::is_convertible_v<const Message&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (requires { message.ToString(); }) {
            return std::string(message.ToString());
        } else if constexpr (std::is_same_v<Message, bool>) {
            return message ? "True" : "False";
        } else {
            std::ostringstream text;
            text << message;
            return text.str();
        }
    }

private:
    static void WriteInfo(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);
};

}  // namespace TorvaneInt::Extensions

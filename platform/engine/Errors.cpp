/*
 * Names the error kinds and builds the argument and missing-component errors. The shorter
 * constructors compose a message or pick a kind and delegate to a fuller one, which hands both to
 * the Error base and stores the parameter or type name.
 */
#include "platform/engine/Errors.h"

#include <utility>

namespace engine {

std::string_view ToString(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::ArgumentNull:
            return "ArgumentNull";
        case ErrorKind::Argument:
            return "Argument";
        case ErrorKind::OperationCancelled:
            return "OperationCancelled";
        case ErrorKind::NotSupported:
            return "NotSupported";
        case ErrorKind::InvalidOperation:
            return "InvalidOperation";
        case ErrorKind::NullReference:
            return "NullReference";
        case ErrorKind::MissingComponent:
            return "MissingComponent";
        case ErrorKind::Format:
            return "Format";
        case ErrorKind::Overflow:
            return "Overflow";
        case ErrorKind::IndexOutOfRange:
            return "IndexOutOfRange";
        case ErrorKind::InvalidCast:
            return "InvalidCast";
        case ErrorKind::DivideByZero:
            return "DivideByZero";
    }
    // Reached only by a value that matches no case. Without a default label, compilers can warn
    // when a new kind lacks its name here.
    return "Unknown";
}

ArgumentError::ArgumentError(const std::string& message, std::string paramName)
    : ArgumentError(ErrorKind::Argument, message, std::move(paramName)) {}

ArgumentError::ArgumentError(ErrorKind kind, const std::string& message, std::string paramName)
    : Error(kind, message), paramName_(std::move(paramName)) {}

// paramName is copied, not moved, because the message reads it too and the order in which
// arguments are evaluated is unspecified. "keys" gives "Value cannot be null. (Parameter 'keys')".
ArgumentNullError::ArgumentNullError(std::string paramName)
    : ArgumentError(ErrorKind::ArgumentNull, "Value cannot be null. (Parameter '" + paramName + "')", paramName) {}

ArgumentNullError::ArgumentNullError(std::string paramName, const std::string& message)
    : ArgumentError(ErrorKind::ArgumentNull, message, std::move(paramName)) {}

MissingComponentError::MissingComponentError(std::string typeName, const std::string& objectName)
    : MissingComponentError(typeName, objectName,
                            "The object '" + objectName + "' has no '" + typeName + "' component.") {}

// The object name goes unused: the message is taken as complete, and only the type name is stored
// beside it.
MissingComponentError::MissingComponentError(std::string typeName, const std::string&, const std::string& message)
    : Error(ErrorKind::MissingComponent, message), typeName_(std::move(typeName)) {}

}  // namespace engine

/*
 * Defines one exception class for each error kind, all derived from Error and through it from
 * std::runtime_error. A handler can pick an error by its class or catch Error by reference and ask
 * for its kind. Argument and component errors also carry a name that handlers can read without
 * parsing the message.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The typed errors the whole system raises. Each carries the message its raiser gives, unchanged;
// a default message stands in only where the raiser gives none.
namespace engine {

// A new kind also needs a case in ToString, or it is written as "Unknown".
enum class ErrorKind {
    ArgumentNull,
    Argument,
    OperationCancelled,
    NotSupported,
    InvalidOperation,
    NullReference,
    MissingComponent,
    Format,
    Overflow,
    IndexOutOfRange,
    InvalidCast,
    DivideByZero,
};

// The kind's name as the engine log writes it, e.g. "ArgumentNull".
std::string_view ToString(ErrorKind kind);

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind Kind() const noexcept { return kind_; }
    // Returns a copy, which may outlive the error; the pointer from what() may not.
    std::string Message() const { return what(); }

private:
    ErrorKind kind_;
};

// A handler for this class also receives ArgumentNullError; Kind tells the two apart.
class ArgumentError : public Error {
public:
    // A single string here is the message, and ParamName then stays empty.
    explicit ArgumentError(const std::string& message = "Value does not fall within the expected range.",
                           std::string paramName = {});
    const std::string& ParamName() const noexcept { return paramName_; }

protected:
    // Lets a derived class put its own kind in place of Argument.
    ArgumentError(ErrorKind kind, const std::string& message, std::string paramName);

private:
    std::string paramName_;
};

// Message defaults to "Value cannot be null. (Parameter '<name>')".
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName);
    // The name comes first here but second in ArgumentError; both are strings, so the compiler
    // does not notice a swap.
    ArgumentNullError(std::string paramName, const std::string& message);
};

class OperationCancelledError : public Error {
public:
    explicit OperationCancelledError(const std::string& message = "The operation was canceled.")
        : Error(ErrorKind::OperationCancelled, message) {}
};

class NotSupportedError : public Error {
public:
    explicit NotSupportedError(const std::string& message = "Specified method is not supported.")
        : Error(ErrorKind::NotSupported, message) {}
};

class InvalidOperationError : public Error {
public:
    explicit InvalidOperationError(
        const std::string& message = "Operation is not valid due to the current state of the object.")
        : Error(ErrorKind::InvalidOperation, message) {}
};

// Dereferencing a null pointer throws nothing in C++, so code has to test the pointer and raise
// this itself.
class NullReferenceError : public Error {
public:
    explicit NullReferenceError(const std::string& message = "Object reference not set to an instance of an object.")
        : Error(ErrorKind::NullReference, message) {}
};

// Names the component type that was looked for and not found.
class MissingComponentError : public Error {
public:
    MissingComponentError(std::string typeName, const std::string& objectName);
    MissingComponentError(std::string typeName, const std::string& objectName, const std::string& message);
    const std::string& TypeName() const noexcept { return typeName_; }

private:
    std::string typeName_;
};

class FormatError : public Error {
public:
    explicit FormatError(const std::string& message = "One of the identified items was in an invalid format.")
        : Error(ErrorKind::Format, message) {}
};

// Decimal's text constructor raises this for numbers too large, and FormatError for text that is
// no number.
class OverflowError : public Error {
public:
    explicit OverflowError(const std::string& message = "Arithmetic operation resulted in an overflow.")
        : Error(ErrorKind::Overflow, message) {}
};

class IndexOutOfRangeError : public Error {
public:
    explicit IndexOutOfRangeError(const std::string& message = "Index was outside the bounds of the array.")
        : Error(ErrorKind::IndexOutOfRange, message) {}
};

// A dynamic_cast of a pointer gives null on a mismatch, so this too must be raised by hand.
class InvalidCastError : public Error {
public:
    explicit InvalidCastError(const std::string& message = "Specified cast is not valid.")
        : Error(ErrorKind::InvalidCast, message) {}
};

// Integer division by zero is undefined in C++ and raises no exception; test the divisor first.
class DivideByZeroError : public Error {
public:
    explicit DivideByZeroError(const std::string& message = "Attempted to divide by zero.")
        : Error(ErrorKind::DivideByZero, message) {}
};

}  // namespace engine

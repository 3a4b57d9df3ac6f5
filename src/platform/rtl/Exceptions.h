#pragma once

#include "TObject.h"

#include <exception>
#include <string>

// Base of every failure the client raises: a message for people and the class name.
class Exception : public TObject, public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}

    const std::string& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A text or JSON value that does not convert to the type asked for.
class EConvertError : public Exception {
    using Exception::Exception;
};

// An object that is not of the class a conversion requires.
class EInvalidCast : public Exception {
    using Exception::Exception;
};

// An index or count outside the valid range.
class EArgumentOutOfRangeException : public Exception {
    using Exception::Exception;
};

// A socket that cannot be bound, connected, written or read.
class ESocketError : public Exception {
    using Exception::Exception;
};

// A server call over HTTP that failed: no connection, a timeout, an error status or an
// unreadable reply. The message says which.
class ERESTException : public Exception {
    using Exception::Exception;
};

// A malformed JSON path.
class EJSONPathException : public Exception {
    using Exception::Exception;
};

// Turns any caught exception into our own kind, keeping class name and message where it can.
struct CaughtException {
    std::string ClassName;
    std::string Message;
};
CaughtException DescribeCurrentException();

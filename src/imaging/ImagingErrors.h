#pragma once
#include "platform/runtime/VbError.h"

// The run-time errors the image classes hand to their callers, with the
// numbers callers tell them apart by.
namespace imaging {

class OutOfRange : public platform::VbError {
public:
    OutOfRange() : VbError(9, QStringLiteral("Subscript out of range")) {}
};

class OutOfMemory : public platform::VbError {
public:
    OutOfMemory() : VbError(7, QStringLiteral("Out of memory")) {}
};

class Overflow : public platform::VbError {
public:
    Overflow() : VbError(6, QStringLiteral("Overflow")) {}
};

class DivisionByZero : public platform::VbError {
public:
    DivisionByZero() : VbError(11, QStringLiteral("Division by zero")) {}
};

class InvalidUseOfNull : public platform::VbError {
public:
    InvalidUseOfNull() : VbError(94, QStringLiteral("Invalid use of Null")) {}
};

}  // namespace imaging

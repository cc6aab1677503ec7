#pragma once
#include <QString>

namespace lumivex {

// A failure that a member of the control hands back to its caller: the
// run-time error number and its text. Members that ignore their failures
// never let one out.
struct ControlError {
    int number;
    QString description;
};

inline ControlError TypeMismatch() { return {13, QStringLiteral("Type mismatch")}; }
inline ControlError Overflow() { return {6, QStringLiteral("Overflow")}; }
inline ControlError InvalidPropertyValue() { return {380, QStringLiteral("Invalid property value")}; }

}  // namespace lumivex

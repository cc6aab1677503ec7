#pragma once
#include "platform/component/ComponentAbi.h"

#include <QString>
#include <QVariant>
#include <array>

namespace lumivex {

// The persisted properties of the control, in the order they are read and
// written, with their defaults. A value is written only when it differs
// from its default; names are matched without regard to case (hosts may
// keep them in lower case).
struct PersistedProperty {
    const char* name;
    QVariant (*defaultValue)();
};

extern const std::array<PersistedProperty, 8> kPersistedProperties;

// The stored value of a property, or its default when the bag has none.
QVariant ReadProperty(const component::PropertyBag& bag, const QString& name, const QVariant& defaultValue);
// Stores a value under its name (replacing any entry of the same name in
// another case), or removes the entry when the value equals the default.
void WriteProperty(component::PropertyBag& bag, const QString& name, const QVariant& value,
                   const QVariant& defaultValue);

}  // namespace lumivex

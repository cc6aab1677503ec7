/*
 * Holds the table of persisted properties and reads and writes single entries of a host's property
 * bag. Both directions go through the same search, which ignores case, and both treat a missing
 * entry as the default value.
 */
#include "picturecontrol/PersistedProperties.h"

#include "picturecontrol/ColourValue.h"
#include "picturecontrol/MousePointers.h"

namespace lumivex {

const std::array<PersistedProperty, 8> kPersistedProperties{{
    {"AutoRedraw", [] { return QVariant(true); }},
    {"BackColor", [] { return QVariant(kApplicationWorkspace); }},
    {"Enabled", [] { return QVariant(true); }},
    {"MousePointer", [] { return QVariant(kDefaultPointer); }},
    {"AllowZoomIn", [] { return QVariant(false); }},
    {"AllowZoomOut", [] { return QVariant(false); }},
    {"UseQuickBar", [] { return QVariant(false); }},
    {"PanActive", [] { return QVariant(false); }},
}};

namespace {

component::PropertyBag::const_iterator find(const component::PropertyBag& bag, const QString& name) {
    for (auto it = bag.cbegin(); it != bag.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it;
    return bag.cend();
}

}  // namespace

QVariant ReadProperty(const component::PropertyBag& bag, const QString& name, const QVariant& defaultValue) {
    const auto it = find(bag, name);
    return it == bag.cend() ? defaultValue : it.value();
}

void WriteProperty(component::PropertyBag& bag, const QString& name, const QVariant& value,
                   const QVariant& defaultValue) {
    // Several spellings of one name may be present, such as "backcolor" and "BACKCOLOR", so
    // removal goes on until none matches. The search starts afresh each time because removing an
    // entry can invalidate the iterator.
    for (auto it = find(bag, name); it != bag.cend(); it = find(bag, name)) bag.remove(it.key());
    if (value != defaultValue) bag.insert(name, value);
}

}  // namespace lumivex

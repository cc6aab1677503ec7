#pragma once
#include <QString>

// Registration of the control for the current user: a small record in the
// user's configuration folder naming the class, its programmatic
// identifier, its type library and this library file. Nothing is written to
// any system-wide registry.
namespace lumivex::registration {

// <configuration folder>/Lumivex/LumivexCtl.registration
QString RecordPath();
// Writes the record (replacing an older one whole); false when it cannot.
bool Register(const QString& libraryPath);
// Removes the record; true when none is left.
bool Unregister();

}  // namespace lumivex::registration

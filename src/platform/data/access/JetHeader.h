#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::data {

// What the first page of an Access (Jet) file says about it.
struct JetHeader {
    enum Version { Jet3 = 0, Jet4 = 1 };
    Version version = Jet3;
    // The database password; empty when the file has none.
    QString password;
};

// Reads the header from the file's first bytes (at least 0x98 of them).
// Jet keeps the database password obscured there: RC4 with a fixed key over
// the header from 0x18, the password at 0x42 (Jet 3: 20 ANSI bytes; Jet 4:
// 20 UCS-2 characters, also masked with the creation date at 0x72).
// Nothing when the bytes are not a Jet 3 or Jet 4 header.
std::optional<JetHeader> ReadJetHeader(const QByteArray& firstPage);

}  // namespace platform::data

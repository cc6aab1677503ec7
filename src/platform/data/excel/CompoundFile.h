#pragma once
#include <QByteArray>
#include <QStringList>
#include <optional>

namespace platform::data {

// The first stream named one of `names` (without regard to case) in a
// compound document (the container of .xls workbooks), or nothing when the
// bytes are no such document or hold no such stream. Damaged sector chains
// or directory entries end the read: the result is then nothing rather than
// wrong bytes.
std::optional<QByteArray> ReadCompoundStream(const QByteArray& file, const QStringList& names);

}  // namespace platform::data

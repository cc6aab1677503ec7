#include "platform/widgets/ShownText.h"

namespace platform {

QString ShownText(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    // A character of two code units is not cut in half.
    const qsizetype cut = text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
    return text.left(cut) + QChar(0x2026);
}

QString ShownText(std::string_view utf8, qsizetype limit) {
    // A character takes at most four bytes: enough of them for `limit`
    // characters, and one more to tell that there are more.
    const size_t enough = size_t(limit) * 4 + 4;
    const size_t taken = std::min(utf8.size(), enough);
    return ShownText(QString::fromUtf8(utf8.data(), qsizetype(taken)), limit);
}

}  // namespace platform

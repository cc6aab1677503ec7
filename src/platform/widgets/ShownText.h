#pragma once
#include <QString>
#include <string_view>

namespace platform {

// What a window shows of a text that may be of any length (a field of a
// gigabyte, a column named by a megabyte): its first kShownTextLimit
// characters and an ellipsis. Laying out and painting such a text whole
// takes minutes and gigabytes; where the text is held it stays whole.
inline constexpr qsizetype kShownTextLimit = 1000;

QString ShownText(const QString& text, qsizetype limit = kShownTextLimit);
// The same of UTF-8 bytes, of which no more are decoded than are shown.
QString ShownText(std::string_view utf8, qsizetype limit = kShownTextLimit);

}  // namespace platform

#include "output/pdf/PdfStringText.h"

#include <QStringView>

namespace output::pdf {

namespace {

// Windows-1252's 0x80-0x9F block (0 where the code page has no character);
// below and above it the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char AnsiByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

void AnsiBytesInto(const QString& text, QByteArray& bytes) {
    if (QtPrivate::isAscii(text)) {
        bytes = text.toLatin1();  // the common case, converted in bulk
        return;
    }
    bytes.resize(text.size());
    char* out = bytes.data();
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        *out++ = code < 0x80 ? static_cast<char>(code) : AnsiByte(code);
    }
}

QByteArray AnsiBytes(const QString& text) {
    QByteArray bytes;
    AnsiBytesInto(text, bytes);
    return bytes;
}

void AppendEscapedPdfString(ContentBuffer& out, QByteArrayView text) {
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        if (*p != '\\' && *p != '(' && *p != ')') continue;
        out << QByteArrayView(run, p - run) << '\\';  // the characters since the last special one
        run = p;
    }
    out << QByteArrayView(run, end - run);
}

QByteArray EscapePdfString(const QByteArray& text) {
    ContentBuffer escaped;
    AppendEscapedPdfString(escaped, text);
    return escaped.ToByteArray();
}

}  // namespace output::pdf

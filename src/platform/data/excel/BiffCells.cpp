/*
 * Walks the records of an Excel workbook stream twice and collects display text for formula,
 * yes/no and error cells. The first pass starts at the stream's beginning and learns the text
 * encoding, the date system, the number formats and the offset of the wanted sheet. The second
 * starts at that offset and turns cell records into text. The order matters, because a cell holds
 * only an index into the format list built by the first pass. A record that runs past the stream's
 * end stops either pass, and what was gathered until then is kept.
 */
#include "platform/data/excel/BiffCells.h"

#include "platform/data/NumberText.h"
#include "platform/data/access/JetDate.h"
#include "platform/files/TextFile.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace platform::data {
namespace {

enum RecordType : uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kFormat = 0x041E,
    kBof = 0x0809,
};
constexpr uint16_t kBiff8 = 0x0600;

struct Record {
    uint16_t type = 0;
    QByteArray data;
};

// Callers read fields of short records without checking the size first: a field that is not wholly
// there counts as 0.
uint16_t Le16(const QByteArray& bytes, qsizetype at) {
    return at + 2 <= bytes.size() ? uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8) : 0;
}
uint8_t Byte(const QByteArray& bytes, qsizetype at) { return at < bytes.size() ? uint8_t(bytes[at]) : 0; }
uint32_t Le32(const QByteArray& bytes, qsizetype at) { return Le16(bytes, at) | uint32_t(Le16(bytes, at + 2)) << 16; }

// Keeps a reference to the stream, which must outlive the reader.
class RecordReader {
public:
    RecordReader(const QByteArray& stream, qsizetype start) : stream_(stream), position_(start) {}
    std::optional<Record> Next() {
        if (position_ < 0 || position_ + 4 > stream_.size()) return std::nullopt;
        const uint16_t type = Le16(stream_, position_);
        const uint16_t length = Le16(stream_, position_ + 2);
        if (position_ + 4 + length > stream_.size()) return std::nullopt;
        Record record{type, stream_.mid(position_ + 4, length)};
        // The step is at least 4 bytes, so even a run of empty records comes to an end.
        position_ += 4 + length;
        return record;
    }

private:
    const QByteArray& stream_;
    qsizetype position_;
};

// A BIFF8 string: character count, option flags, then 8-bit (the high
// byte left out) or UTF-16 characters. BIFF5 keeps 8-bit text in the
// workbook's code page (Windows-1252 in practice).
QString ReadString(const QByteArray& data, qsizetype at, qsizetype count, bool biff8) {
    if (!biff8) return DecodeText(data.mid(at, count));
    const uint8_t flags = at < data.size() ? uint8_t(data[at]) : 0;
    const bool wide = flags & 0x01;
    ++at;
    // Both fields lie between the flags and the characters; with both present the characters begin
    // 7 bytes after the flags byte.
    if (flags & 0x08) at += 2;  // rich-text run count
    if (flags & 0x04) at += 4;  // phonetic block size
    if (!wide) return QString::fromLatin1(data.mid(at, count));
    // The count is in characters, so 5 of them take 10 bytes. Text cut off by the record's end
    // gives the characters that are there.
    const QByteArray units = data.mid(at, count * 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.size() / 2);
}

QString ErrorText(uint8_t code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

// A number format shows dates when it is one of the built-in date and time
// formats, or when, outside quoted text, brackets and escapes, it has a
// day, month, year, hour or second part.
bool IsDateFormat(uint16_t index, const std::map<uint16_t, QString>& formats) {
    static const std::set<uint16_t> builtIn = {14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31,
                                               32, 33, 34, 35, 36, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58};
    if (builtIn.count(index)) return true;
    const auto found = formats.find(index);
    if (found == formats.end()) return false;
    // Literal parts go first, because their letters would pass for date parts: [Red]0 holds a d
    // but leaves 0, a number, while yyyy-mm-dd stays whole and is a date.
    static const QRegularExpression literal(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    QString bare = found->second;
    bare.remove(literal);
    return bare.contains(QRegularExpression(QStringLiteral("[dmyhsDMYHS]")));
}

// What the sheet pass needs to know. xfFormats is in record order, since a cell names its XF by
// position; sheetStart stays empty when no sheet has the wanted name.
struct Globals {
    bool biff8 = true;
    bool encrypted = false;
    bool date1904 = false;
    std::vector<uint16_t> xfFormats;
    std::map<uint16_t, QString> formats;
    std::optional<uint32_t> sheetStart;
};

Globals ReadGlobals(const QByteArray& stream, const QString& sheetName) {
    Globals globals;
    RecordReader reader(stream, 0);
    bool first = true;
    while (const auto record = reader.Next()) {
        const QByteArray& d = record->data;
        if (first) {
            // Without a leading BOF sheetStart stays empty, so the caller returns no cells.
            if (record->type != kBof) break;
            globals.biff8 = Le16(d, 0) == kBiff8;
            first = false;
            continue;
        }
        switch (record->type) {
        case kEof: return globals;
        // The contents of later records are encrypted, so the pass ends here.
        case kFilePass: globals.encrypted = true; return globals;
        case kDateMode: globals.date1904 = Le16(d, 0) == 1; break;
        // An XF too short to hold a format index is still added, as 0; leaving it out would shift
        // the positions after it.
        case kXf: globals.xfFormats.push_back(Le16(d, 2)); break;
        case kFormat:
            // BIFF8 has a 16-bit count and its text at 4, BIFF5 an 8-bit count and its text at 3.
            globals.formats[Le16(d, 0)] = globals.biff8 ? ReadString(d, 4, Le16(d, 2), true)
                                                        : ReadString(d, 3, Byte(d, 2), false);
            break;
        case kBoundSheet: {
            const QString name = ReadString(d, 7, Byte(d, 6), globals.biff8);
            if (!globals.sheetStart && name.compare(sheetName, Qt::CaseInsensitive) == 0)
                globals.sheetStart = Le32(d, 0);
            break;
        }
        default: break;
        }
    }
    return globals;
}

// An Excel serial day as a text: 1900 system (with its phantom 1900-02-29)
// or 1904 system.
QString SerialDateText(double serial, bool date1904) {
    // Day 0 of the 1904 system is 1904-01-01, which is serial 1462 in the 1900 system.
    if (date1904) return JetDateText(serial + 1462);
    // Jet counts days from 1899-12-30, so serial 1 (1900-01-01) must become 2. From 61
    // (1900-03-01) on the two counts agree, as the phantom day makes up the difference.
    return JetDateText(serial >= 1 && serial < 60 ? serial + 1 : serial);
}

}  // namespace

BiffSheetCells ReadBiffSheetCells(const QByteArray& workbook, const QString& sheetName) {
    BiffSheetCells cells;
    const Globals globals = ReadGlobals(workbook, sheetName);
    cells.encrypted = globals.encrypted;
    if (globals.encrypted || !globals.sheetStart) return cells;

    auto numberText = [&](double value, uint16_t xf) {
        // An XF number outside the list gives plain number text.
        const bool date = xf < globals.xfFormats.size() && IsDateFormat(globals.xfFormats[xf], globals.formats);
        return date ? SerialDateText(value, globals.date1904) : NumberText(value);
    };
    RecordReader reader(workbook, qsizetype(*globals.sheetStart));
    // The formula cell whose text result is still to come, if there is one.
    std::optional<std::pair<int, int>> awaitingString;
    bool first = true;
    while (const auto record = reader.Next()) {
        const QByteArray& d = record->data;
        if (first) {
            if (record->type != kBof) break;
            first = false;
            continue;
        }
        if (record->type == kEof) break;
        const std::pair<int, int> cell{Le16(d, 0), Le16(d, 2)};
        if (record->type == kFormula && d.size() >= 14) {
            // A new formula ends the wait of an earlier one, so a later STRING record cannot fill
            // the wrong cell.
            awaitingString.reset();
            // As a double, a result with these two top bytes would be a NaN, so no finite number
            // is mistaken for a special result.
            const bool special = uint8_t(d[12]) == 0xFF && uint8_t(d[13]) == 0xFF;
            if (!special) {
                double value;
                std::memcpy(&value, d.constData() + 6, sizeof value);
                cells.texts[cell] = numberText(value, Le16(d, 4));
            } else {
                switch (uint8_t(d[6])) {
                case 0: awaitingString = cell; break;  // the text follows in a STRING record
                case 1: cells.texts[cell] = uint8_t(d[8]) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
                case 2: cells.texts[cell] = ErrorText(uint8_t(d[8])); break;
                default: cells.texts[cell] = QString(); break;
                }
            }
        } else if (record->type == kString && awaitingString) {
            // Other records between the formula and its text leave the wait in place.
            cells.texts[*awaitingString] = globals.biff8 ? ReadString(d, 2, Le16(d, 0), true)
                                                         : ReadString(d, 2, Le16(d, 0), false);
            awaitingString.reset();
        } else if (record->type == kBoolErr && d.size() >= 8) {
            // Byte 7 says whether byte 6 is an error code: 0x07 with 1 gives #DIV/0!, 1 with 0
            // gives TRUE.
            cells.texts[cell] = uint8_t(d[7]) ? ErrorText(uint8_t(d[6]))
                                              : (uint8_t(d[6]) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        }
    }
    return cells;
}

}  // namespace platform::data

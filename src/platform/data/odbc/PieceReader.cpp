#include "platform/data/odbc/PieceReader.h"

#include <QString>

namespace platform::data {

PieceReader::PieceReader(ResultTally& tally) : tally_(tally), first_(size_t(kFirstPiece) + 1) {}

FieldValue PieceReader::Read(const ValuePieceSource& source) {
    const ValuePiece first = source(first_.data(), kFirstPiece);
    if (first.kind == ValuePiece::Kind::Null) return FieldValue();
    const qsizetype firstCharacters = first.kind == ValuePiece::Kind::Text ? first.characters : 0;
    tally_.AddText(firstCharacters);
    QString text(reinterpret_cast<const QChar*>(first_.data()), firstCharacters);
    qint64 counted = firstCharacters;
    const auto countTo = [&](qint64 characters) {
        if (characters <= counted) return;
        tally_.AddText(characters - counted);
        counted = characters;
    };
    bool toldLength = true;
    for (qsizetype remaining = first.kind == ValuePiece::Kind::Text ? first.remaining : 0; remaining != 0;) {
        const qsizetype filled = text.size();
        qsizetype room = remaining;
        if (remaining > 0) {
            // Counted before the room is taken, so that a value past the
            // budget stops here rather than after it is all held.
            countTo(filled + remaining);
            if (text.capacity() < filled + remaining + 1) text.reserve(filled + remaining + 1);
        } else {
            // Doubling: the text grows in place, its copies together no
            // longer than the text itself.
            toldLength = false;
            room = qMax(filled, kFirstPiece);
        }
        text.resize(filled + room + 1);
        const ValuePiece piece = source(reinterpret_cast<char16_t*>(text.data()) + filled, room);
        const qsizetype got = piece.kind == ValuePiece::Kind::Text ? qBound<qsizetype>(0, piece.characters, room) : 0;
        text.resize(filled + got);
        countTo(text.size());
        // A driver that gives nothing more while it says more is to come is taken at its nothing.
        remaining = piece.kind == ValuePiece::Kind::Text && got > 0 ? piece.remaining : 0;
    }
    // Room taken for pieces that never came goes back.
    if (!toldLength && text.capacity() - text.size() > text.size() / 4) text.squeeze();
    tally_.EndValue();
    return FieldValue(text);
}

}  // namespace platform::data

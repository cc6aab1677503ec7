#pragma once
#include "platform/data/FieldValue.h"
#include "platform/data/MemoryBudget.h"

#include <QtGlobal>
#include <functional>
#include <vector>

namespace platform::data {

// What one call of a driver's reader of a value's text (SQLGetData) gave.
struct ValuePiece {
    enum class Kind {
        Text,  // `characters` written; `remaining` still to come
        Null,
        End,   // nothing more: the value had come whole before
    };
    Kind kind = Kind::End;
    qsizetype characters = 0;
    // Characters still to come after this piece; -1 when the driver does
    // not say how many (then at least one).
    qsizetype remaining = 0;
};

// Reads a piece into room for `characters` characters and a terminator.
using ValuePieceSource = std::function<ValuePiece(char16_t* room, qsizetype characters)>;

// Reads values' texts in pieces that grow: a short value comes whole in the
// first piece; of a longer one the rest comes at once into a text made as
// long as the driver says it is, or, where the driver does not say, in
// pieces that double, each written in place at the text's end. Every piece
// is counted against the budget as it comes, and where the driver says how
// long the value is, before the room for it is taken.
class PieceReader {
public:
    // The first piece's characters.
    static constexpr qsizetype kFirstPiece = 4096;

    explicit PieceReader(ResultTally& tally);

    FieldValue Read(const ValuePieceSource& source);

private:
    ResultTally& tally_;
    std::vector<char16_t> first_;
};

}  // namespace platform::data

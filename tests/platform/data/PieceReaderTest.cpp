#include "platform/data/odbc/PieceReader.h"

#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"

#include <QString>
#include <gtest/gtest.h>
#include <algorithm>

using namespace platform::data;

namespace {

// A driver's reader of one value, as ODBC's SQLGetData reads: each call
// writes what fits of the rest and a terminator, and says how much is left
// (or, as some drivers do, only that more is left).
class FakeValue {
public:
    FakeValue(QString text, bool tellsLength) : text_(std::move(text)), tellsLength_(tellsLength) {}

    ValuePiece operator()(char16_t* room, qsizetype characters) {
        rooms.push_back(characters);
        if (done_) return {ValuePiece::Kind::End};
        const qsizetype left = text_.size() - given_;
        const qsizetype written = std::min(left, characters);
        std::copy_n(reinterpret_cast<const char16_t*>(text_.utf16()) + given_, written, room);
        room[written] = u'\0';
        given_ += written;
        done_ = given_ == text_.size();
        const qsizetype rest = text_.size() - given_;
        return {ValuePiece::Kind::Text, written, rest == 0 ? 0 : tellsLength_ ? rest : -1};
    }

    qsizetype Given() const { return given_; }
    std::vector<qsizetype> rooms;  // each call's room

private:
    QString text_;
    bool tellsLength_;
    qsizetype given_ = 0;
    bool done_ = false;
};

// A text in which a piece out of place shows: each character tells its
// place (and it is mostly outside the Latin range).
QString Numbered(qsizetype length) {
    QString text(length, Qt::Uninitialized);
    char16_t* characters = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < length; ++i) characters[i] = char16_t(0x4E00 + (i * 31 + i / 4093) % 20000);
    return text;
}

// The pieces' rooms double: calls for a value of `length` read at first in
// `first` characters, then doubling.
int DoublingCalls(qsizetype length, qsizetype first) {
    int calls = 1;
    for (qsizetype held = first; held < length; held *= 2) ++calls;
    return calls;
}

}  // namespace

TEST(PieceReader, ReadsValuesWholeInPiecesThatGrow) {
    constexpr qsizetype kFirst = PieceReader::kFirstPiece;
    struct Case {
        qsizetype length;
        bool tellsLength;
        int mostCalls;
    };
    const Case cases[] = {
        {0, true, 1},
        {7, true, 1},
        {kFirst, true, 1},
        {kFirst, false, 1},
        {kFirst + 1, true, 2},
        // Told how long it is: the rest comes at once.
        {8'000'000, true, 2},
        // Not told: each piece as long as the text held so far.
        {kFirst + 1, false, 2},
        {3 * kFirst, false, 3},
        {8'000'000, false, DoublingCalls(8'000'000, kFirst)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.tellsLength ? " told" : " untold"));
        const QString text = Numbered(c.length);
        FakeValue driver(text, c.tellsLength);
        ResultTally tally;
        PieceReader reader(tally);
        const FieldValue value = reader.Read(std::ref(driver));
        EXPECT_FALSE(value.IsNull());
        EXPECT_TRUE(value.ToText() == text) << value.ToText().size();
        EXPECT_LE(int(driver.rooms.size()), c.mostCalls);
        for (size_t i = 1; i + 1 < driver.rooms.size(); ++i) EXPECT_GE(driver.rooms[i], driver.rooms[i - 1]);
    }
}

TEST(PieceReader, TellsNullFromEmptyAndReadsOneValueAfterAnother) {
    ResultTally tally;
    PieceReader reader(tally);
    EXPECT_TRUE(reader.Read([](char16_t*, qsizetype) { return ValuePiece{ValuePiece::Kind::Null}; }).IsNull());
    FakeValue empty(QString(), true);
    const FieldValue none = reader.Read(std::ref(empty));
    EXPECT_FALSE(none.IsNull());
    EXPECT_TRUE(none.ToText().isEmpty());
    // The first piece's room is the reader's own, used again for each value.
    for (const qsizetype length : {qsizetype(100'000), qsizetype(3), qsizetype(9000)}) {
        FakeValue driver(Numbered(length), false);
        EXPECT_EQ(reader.Read(std::ref(driver)).ToText(), Numbered(length));
    }
}

TEST(PieceReader, AValuePastTheBudgetStopsBeforeItIsAllHeld) {
    constexpr qint64 kBudget = qint64(1) << 20;  // half a million characters
    for (const bool tellsLength : {true, false}) {
        SCOPED_TRACE(tellsLength ? "told" : "untold");
        SetMemoryBudget(kBudget);
        FakeValue driver(Numbered(8 << 20), tellsLength);
        long failure = 0;
        try {
            ResultTally tally;
            PieceReader reader(tally);
            reader.Read(std::ref(driver));
        } catch (const platform::VbError& error) {
            failure = error.Number();
        }
        SetMemoryBudget(0);
        EXPECT_EQ(failure, platform::kErrOutOfMemory);
        if (tellsLength)  // stopped before the room for the rest was taken
            EXPECT_EQ(driver.rooms.size(), 1u);
        else  // stopped at the first piece past the budget
            EXPECT_LE(driver.Given() * 2, 2 * kBudget);
    }
}

#pragma once
#include <QString>
#include <optional>

// Numbers in the text boxes of the designer and of the canvas's option pane
// (sizes in inches, scale limits): written with "." as the decimal
// separator whatever the user's locale, and read back the same way, so a
// size survives the box and the store intact.
namespace state {

// The shortest decimal text: "8.24", "12", "-40".
QString BoxText(double value);
// Two decimals: "5.84", "4.00".
QString BoxTextTwoDecimals(double value);
// The number in a box; nothing for an empty box or text that is no number.
std::optional<double> BoxNumber(const QString& text);
// The nearest whole number, halves to the even one (8.5 gives 8, 9.5 gives
// 10); beyond an int's range the nearest end.
int RoundHalfEven(double value);
// To two decimals, halves to the even neighbour.
double RoundToCents(double value);

}  // namespace state

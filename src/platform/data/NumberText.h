#pragma once
#include <QString>

namespace platform::data {

// A number as a user reads it: integers without decimals, other values
// with up to 15 significant digits and no trailing zeros ("1948", "1.214",
// "0.15"); infinities and NaN as "Inf", "-Inf", "NaN".
QString NumberText(double value);

// A 4-byte float widened to the double nearest its shortest decimal form,
// so 0.15f becomes 0.15 and not 0.15000000596046448.
double CleanSingle(float value);

}  // namespace platform::data

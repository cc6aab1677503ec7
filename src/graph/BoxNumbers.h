#pragma once
#include "state/BoxNumbers.h"

// The designer's boxes read and write their numbers as the canvas's do.
namespace graph {

using state::BoxNumber;
using state::BoxText;
using state::BoxTextTwoDecimals;
using state::RoundHalfEven;
using state::RoundToCents;

}  // namespace graph

// ExactSum: a sum of Currency amounts in ten-thousandths, wide enough (128 bits) that no
// number of amounts, however large, can make it wrap or fail. Journal and schedule totals
// are summed in it and shown through FormatText, which has no range limit for texts.
#pragma once

#include <string>

namespace money {

__extension__ typedef __int128 ExactSum;

// The plain decimal text of a sum: a minus sign for negatives, a full stop, no trailing
// zeros, no separator for whole amounts ("1234.5", "-0.0001", "0"). FormatText reads it
// back exactly in every locale.
std::string ExactSumText(ExactSum tenThousandths);

}  // namespace money

/*
 * Writes a 128-bit count of ten-thousandths as decimal text, taking whole and fraction digits from
 * its unsigned magnitude.
 */
#include "money/exact_sum.h"

#include "money/currency.h"

namespace money {

std::string ExactSumText(ExactSum tenThousandths) {
  __extension__ typedef unsigned __int128 Magnitude;
  const bool negative = tenThousandths < 0;
  // Unsigned, so that the most negative sum has a magnitude too.
  const Magnitude magnitude = negative ? Magnitude(0) - Magnitude(tenThousandths) : Magnitude(tenThousandths);
  std::string text;
  // The empty test makes a zero whole part still write one digit, so 5 gives "0.0005".
  for (Magnitude whole = magnitude / Currency::Scale; whole != 0 || text.empty(); whole /= 10)
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
  if (negative) text.insert(text.begin(), '-');
  if (auto fraction = static_cast<int>(magnitude % Currency::Scale); fraction != 0) {
    char digits[4];
    for (int i = 3; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
    // Needs no lower bound, since a nonzero fraction has a nonzero digit: "5000" is cut to "5".
    int count = 4;
    while (digits[count - 1] == '0') --count;
    text += '.';
    text.append(digits, static_cast<std::size_t>(count));
  }
  return text;
}

}  // namespace money

// The money locale the tests show amounts in unless they say otherwise.
#pragma once

#include "money/money_text.h"

namespace testing_support {

inline const money::MoneyLocale& UsMoney() {
  static const money::MoneyLocale locale("en_US");
  return locale;
}

}  // namespace testing_support

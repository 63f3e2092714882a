// Costs of the money conversions the windows make on every field change.
#include <benchmark/benchmark.h>

#include <string_view>

#include "money/money_text.h"

namespace {

// Built on the first call and handed out by reference after that, so the timed loops that call it
// pay for making the locale at most once.
const money::MoneyLocale& us() {
  static const money::MoneyLocale locale("en_US");
  return locale;
}

void BM_FormatCurrencyAmount(benchmark::State& state) {
  // Raw units are ten-thousandths, so this is -1234.5678: a negative amount with all four decimals
  // in use.
  const money::Currency value = money::Currency::fromRaw(-12345678);
  for (auto _ : state) benchmark::DoNotOptimize(money::FormatText(value, "currency", us()));
}
BENCHMARK(BM_FormatCurrencyAmount);

void BM_FormatCurrencyText(benchmark::State& state) {
  const std::string_view text = "1234.5";
  for (auto _ : state) benchmark::DoNotOptimize(money::FormatText(text, "currency", us()));
}
BENCHMARK(BM_FormatCurrencyText);

// The view does not own its text; the captures below pass string literals, which outlive every
// run.
void BM_CurrencyFromText(benchmark::State& state, std::string_view text) {
  for (auto _ : state) benchmark::DoNotOptimize(money::CurrencyFromText(text, us()));
}
// The second argument only labels the case in the results, as BM_CurrencyFromText/symbol_grouping.
BENCHMARK_CAPTURE(BM_CurrencyFromText, symbol_grouping, std::string_view("$1,234.50"));
BENCHMARK_CAPTURE(BM_CurrencyFromText, parentheses, std::string_view("(1,234.50)"));
BENCHMARK_CAPTURE(BM_CurrencyFromText, plain, std::string_view("1234.5"));

void BM_NumericValue(benchmark::State& state, std::string_view text) {
  for (auto _ : state) benchmark::DoNotOptimize(money::NumericValue(text));
}
BENCHMARK_CAPTURE(BM_NumericValue, plain, std::string_view("1234.5"));
BENCHMARK_CAPTURE(BM_NumericValue, trailing_letters, std::string_view("12abc"));

void BM_TextFromNumber(benchmark::State& state) {
  double value = 1234.5678;
  for (auto _ : state) {
    // Makes the compiler treat the value as possibly changed on each pass, so it cannot convert
    // the constant once and reuse the result; this is why the variable is not const.
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(money::TextFromNumber(value));
  }
}
BENCHMARK(BM_TextFromNumber);

void BM_TextFromCurrency(benchmark::State& state) {
  // The same amount as in BM_FormatCurrencyAmount, so the two times can be compared.
  const money::Currency value = money::Currency::fromRaw(-12345678);
  for (auto _ : state) benchmark::DoNotOptimize(money::TextFromCurrency(value, us()));
}
BENCHMARK(BM_TextFromCurrency);

}  // namespace

// The library's plain main is enough, as no benchmark here opens a window.
BENCHMARK_MAIN();

#include "kit/widest_texts.h"

#include <algorithm>
#include <limits>

#include "money/money_text.h"
#include "records/code_page.h"

namespace kit {

void WidestNumbers::meet(std::size_t group, std::int32_t line, std::uint64_t shown, int kind) {
  kept_[group] = line;
  if (!measure_ || measure_->digitsAlike()) return;
  if (!prepared_) {
    // The longest text of each kind has every character that stands beside a digit in any
    // text of the column: measured now, a measure made from this one for a later part of
    // the book (CodePageMeasure::forAnotherThread) knows every pair the groups there need.
    prepared_ = true;
    const std::uint64_t longest = locale_ ? PowersOfTen[16] : PowersOfTen[18];
    widthsOf(longest, 0);
    widthsOf(longest, 1);
  }
  std::shared_ptr<const DigitWidths> widths = widthsOf(shown, kind);
  if (!widths) return;  // the line stands for its group, and the grid checks it
  widths_[group] = widths.get();
  widest_[group] = widths->of(shown);
  most_[group] = widths->widest();
  owned_.push_back(std::move(widths));
}

std::shared_ptr<const DigitWidths> WidestNumbers::widthsOf(std::uint64_t shown, int kind) {
  const std::string text = textOf(shown, kind);
  const std::string bytes = records::ToCodePage(text);
  if (text.empty() || records::FromCodePage(bytes) != text) return nullptr;
  // The text's digits are the value's, after zeros where it shows more (cents under a
  // dollar): only then are the last of them the ones that differ in the group.
  std::string digits;
  for (const char c : bytes)
    if (c >= '0' && c <= '9') digits += c;
  const std::string value = std::to_string(shown);
  if (digits.size() < value.size() || !digits.ends_with(value)) return nullptr;
  const std::size_t firstNotZero = digits.find_first_not_of('0');
  if (firstNotZero != std::string::npos && firstNotZero < digits.size() - value.size()) return nullptr;
  std::optional<DigitWidths> widths = measure_->digitWidths(bytes, static_cast<int>(value.size()));
  if (!widths) return nullptr;
  return std::make_shared<const DigitWidths>(std::move(*widths));
}

std::string WidestNumbers::textOf(std::uint64_t shown, int kind) const {
  if (!locale_) {
    std::string text = kind == 1 ? "-" : "";
    return text.append(std::to_string(shown));
  }
  constexpr std::uint64_t MostCents = std::numeric_limits<std::int64_t>::max() / 100;
  if (shown > MostCents) return {};
  const auto tenThousandths = static_cast<std::int64_t>(shown) * 100;
  const std::int64_t amount = kind == 0 ? tenThousandths : kind == 1 ? -tenThousandths : -1;
  return money::FormatText(money::Currency::fromRaw(amount), amountFormat_, *locale_);
}

void WidestNumbers::settle(std::size_t group) {
  std::size_t first = group;
  std::size_t last = group;
  while (first > 0 && isSettled(first - 1)) --first;
  while (last + 1 < MaxDigits && isSettled(last + 1)) ++last;
  // Group g holds the values of g + 1 digits: 10^g to 10^(g + 1), 0 with the ones. The
  // last one's values reach to the largest (less the largest itself, left to add()).
  const std::uint64_t low = first == 0 ? 0 : PowersOfTen[first];
  const std::uint64_t end = last + 1 < MaxDigits ? PowersOfTen[last + 1] : UINT64_MAX;
  settled_ = {low, end - low};
  // The amounts that show `cents` rounded to cents, half away from zero, start at 100 ×
  // cents − 50; none from the largest amount on.
  constexpr std::uint64_t Beyond = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + 1;
  const auto amountsFrom = [&](std::uint64_t cents) {
    return cents == 0 ? 0 : cents > (Beyond - 1 + 50) / 100 ? Beyond : cents * 100 - 50;
  };
  const std::uint64_t amountsLow = amountsFrom(low);
  const std::uint64_t amountsEnd = amountsFrom(end);
  settledAmounts_ = {amountsLow, amountsEnd - amountsLow};
}

void WidestNumbers::append(const WidestNumbers& later, std::int32_t offset) {
  // The groups settled may change; add() then passes over none at once.
  settled_ = {};
  settledAmounts_ = {};
  owned_.insert(owned_.end(), later.owned_.begin(), later.owned_.end());
  for (std::size_t group = 0; group < Groups; ++group) {
    const std::int32_t line = later.kept_[group];
    if (line < 0) continue;
    if (kept_[group] < 0) {
      kept_[group] = line + offset;
      widths_[group] = later.widths_[group];
      widest_[group] = later.widest_[group];
      most_[group] = later.most_[group];
    } else if (widths_[group] && later.widths_[group]) {
      if (later.widest_[group] > widest_[group]) {
        widest_[group] = later.widest_[group];
        kept_[group] = line + offset;
      }
    } else {
      // The later part could not measure its values of the group: this part's first line
      // stands for them all, as where no part could.
      widths_[group] = nullptr;
    }
  }
}

WidestLines WidestNumbers::lines() const {
  WidestLines lines{{}, true, {}};
  for (std::size_t group = 0; group < Groups; ++group) {
    if (kept_[group] < 0) continue;
    if (widths_[group]) {
      lines.widestOfGroups.push_back({kept_[group], widest_[group]});
    } else {
      lines.lines.push_back(kept_[group]);
    }
  }
  // In line order: of texts as wide, the grid keeps the first it meets, the earliest.
  std::sort(lines.widestOfGroups.begin(), lines.widestOfGroups.end());
  return lines;
}

}  // namespace kit

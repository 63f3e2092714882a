// Fitting the grid's columns to their texts, once per fill.
//
// Laying out every text with the font would take seconds on 100,000 lines, so a text's
// width is put together from its pairs of neighbouring characters: how far each character
// moves the pen after the one before it (its advance with the pair's kerning), and how far
// the last glyph's ink reaches past the pen (a W is often wider than its advance). Each pair
// is laid out once with the font's own layout and remembered. Where the font shapes a text
// pair by pair, that sum is the laid-out width to the last 1/64 pixel.
//
// Where a pair becomes one glyph (a ligature such as "fi") the kerning around it changes,
// so such a text's width is only known within a bound, and each text whose bound reaches
// past the widest one known is laid out in full. Texts with characters shaped in context
// (combining marks, joined scripts, controls, tabs, line breaks) are always laid out.
//
// A list shown straight from a book (grid_lines.h) has no texts to go through: the pass
// over the book that made it found the lines that may hold each column's widest text with
// the same pairs (widest_texts.h), and only those are measured here.
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHeaderView>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kit/grid.h"
#include "records/code_page.h"

namespace kit {
namespace {

// The width the item view gives a text: its widest line, spaces at the end included, and
// the ink of the line's last glyph.
qreal LaidOutWidth(QString text, const QFont& font) {
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);  // as the view shows a line break
  QTextLayout layout(text, font);
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(1e7);
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return widest;
}

// Characters whose glyphs depend on more than their left neighbour, or that the layout
// treats as more than a glyph.
bool ShapedInContext(char16_t code) {
  const QChar c(code);
  switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: break;
  }
  switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return false;
    default: return true;
  }
}

}  // namespace

// The pairs of one font, measured as texts ask for them and kept between fits.
class TextWidths {
 public:
  explicit TextWidths(const QFont& font)
      : font_(font),
        perLigature_(std::llround(QFontMetricsF(font).height() / 2 * Unit)),
        latin1_(256 * 256),
        latin1Ink_(256) {}

  const QFont& font() const { return font_; }

  // Widths in the layout's own unit, 1/64 pixel, so that sums of them are exact.
  static constexpr int Unit = 64;

  struct Estimate {
    std::int64_t width = 0;
    int ligatures = 0;             // each may make the text up to perLigature() wider
    bool shapedInContext = false;  // the width says nothing: lay the text out
  };
  Estimate estimate(const QString& text) {
    const QChar* const chars = text.constData();
    const qsizetype size = text.size();
    if (size == 0) return {};
    const Packed* const latin1 = latin1_.data();
    std::int64_t width = 0;
    Packed kinds = 0;
    char16_t before = Start;
    for (qsizetype i = 0; i < size; ++i) {
      const char16_t code = chars[i].unicode();
      Packed pair = (before | code) < 256 ? latin1[before << 8 | code] : other(before, code).pair;
      if ((pair & KindMask) == Unmeasured) pair = measure(before, code);
      width += pair >> KindBits;
      kinds |= pair;
      before = code;
    }
    // A ligature at the end may have another ink; its bound covers that too.
    width += ink(before);
    Estimate estimate{width};
    if (kinds & InContext) {
      estimate.shapedInContext = true;
    } else if (kinds & Ligature) {
      before = Start;
      for (qsizetype i = 0; i < size; ++i) {
        const char16_t code = chars[i].unicode();
        estimate.ligatures += (measured(before, code) & KindMask) == Ligature;
        before = code;
      }
    }
    return estimate;
  }

  // A bound of how much wider a ligature may make a text than its pairs say: in the fonts
  // we know, the kerning beside a ligature moves a text by less than a tenth of an em.
  std::int64_t perLigature() const { return perLigature_; }

  std::int64_t laidOut(const QString& text) const { return std::llround(LaidOutWidth(text, font_) * Unit); }

  // True when any digit in place of any other in `text` leaves its width as it is: every
  // pair the digits take part in is as wide for each digit, and no glyph joins them.
  bool digitsInterchangeable(const QString& text) {
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto choices = [&](char16_t c) {
      std::vector<char16_t> choices;
      if (!isDigit(c)) return std::vector<char16_t>{c};
      for (char16_t d = u'0'; d <= u'9'; ++d) choices.push_back(d);
      return choices;
    };
    char16_t before = Start;
    for (const QChar c : text) {
      const char16_t code = c.unicode();
      if (isDigit(before) || isDigit(code)) {
        const Packed first = measured(isDigit(before) ? u'0' : before, isDigit(code) ? u'0' : code);
        if ((first & KindMask) != Plain) return false;
        for (const char16_t a : choices(before))
          for (const char16_t b : choices(code))
            if (measured(a, b) != first) return false;
      }
      before = code;
    }
    if (isDigit(before)) {
      for (char16_t d = u'1'; d <= u'9'; ++d)
        if (ink(d) != ink(u'0')) return false;
    }
    return true;
  }

  // A pair packed for the loop over every character of a column: how far the second
  // character moves the pen after the first (in 1/64 pixel), above the pair's kind.
  using Packed = std::int32_t;
  enum Kind : Packed { Unmeasured = 0, Plain = 1, Ligature = 2, InContext = 4 };
  static constexpr int KindBits = 3;
  static constexpr Packed KindMask = (1 << KindBits) - 1;
  static constexpr char16_t Start = 0;  // the "character" before a text's first

  // How far the character's ink reaches past the pen when it ends a text.
  std::int32_t ink(char16_t code) {
    measured(Start, code);
    return code < 256 ? latin1Ink_[code] : other(Start, code).ink;
  }

  Packed measured(char16_t first, char16_t second) {
    const Packed pair = (first | second) < 256 ? latin1_[first << 8 | second] : other(first, second).pair;
    return (pair & KindMask) == Unmeasured ? measure(first, second) : pair;
  }

 private:
  struct Other {
    Packed pair = Unmeasured;
    std::int32_t ink = 0;  // with Start as the first: the second character's
  };
  Other& other(char16_t first, char16_t second) { return others_[std::uint32_t{first} << 16 | second]; }

  Packed measure(char16_t first, char16_t second) {
    Packed pair = InContext;
    std::int32_t ink = 0;
    if (!ShapedInContext(second) && (first == Start || !ShapedInContext(first))) {
      const std::int64_t firstAdvance = first == Start ? 0 : measured(Start, first) >> KindBits;
      QString text;
      if (first != Start) text += QChar(first);
      text += QChar(second);
      QTextLayout layout(text, font_);
      layout.beginLayout();
      QTextLine line = layout.createLine();
      line.setLineWidth(1e7);
      layout.endLayout();
      const qreal pen = line.cursorToX(static_cast<int>(text.size()));
      qsizetype glyphs = 0;
      for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
      pair = static_cast<Packed>((std::llround(pen * Unit) - firstAdvance) * (1 << KindBits)) |
             (glyphs == text.size() ? Plain : Ligature);
      ink = static_cast<std::int32_t>(std::llround((line.naturalTextWidth() - pen) * Unit));
    }
    if ((first | second) < 256) {
      latin1_[first << 8 | second] = pair;
      if (first == Start) latin1Ink_[second] = ink;
    } else {
      Other& entry = other(first, second);
      entry.pair = pair;
      if (first == Start) entry.ink = ink;
    }
    return pair;
  }

  QFont font_;
  std::int64_t perLigature_;
  std::vector<Packed> latin1_;  // both characters below 256: 256 × 256, the first one major
  std::vector<std::int32_t> latin1Ink_;  // of each character below 256
  std::unordered_map<std::uint32_t, Other> others_;
};

namespace {

// Code-page texts measured with the pairs of TextWidths, straight from their bytes: the
// pairs are kept again by byte, so a pass over a book's texts looks each pair up once,
// with no text made of them.
class CodePageWidths : public CodePageMeasure {
 public:
  explicit CodePageWidths(TextWidths& widths)
      : widths_(&widths), perLigature_(widths.perLigature()), pairs_(Rows * 256), inks_(256) {
    for (int byte = 0; byte < 256; ++byte) {
      const QString c = QString::fromStdString(records::FromCodePage(std::string(1, static_cast<char>(byte))));
      characters_[static_cast<std::size_t>(byte)] = c.isEmpty() ? QChar(QChar::ReplacementCharacter) : c.front();
    }
  }

  Estimate estimate(std::string_view bytes) override {
    if (bytes.empty()) return {};
    const auto* const text = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    Sum sum = sumOf(text, size);
    // A copy for another thread measures nothing: the font is the grid's thread's.
    if (!widths_ && (!(sum.all & Measured) || !(pairs_[StartRow + text[size - 1]] & Measured) ||
                     (sum.kinds & TextWidths::InContext)))
      return {0, 0, false};
    if (!(sum.all & Measured)) {
      // A pair not met before: measured once, then the text is summed again.
      std::size_t row = StartRow;
      for (std::size_t i = 0; i < size; ++i) {
        if (!(pairs_[row + text[i]] & Measured)) measure(row + text[i]);
        row = RowAfter(text[i]);
      }
      sum = sumOf(text, size);
    }
    const std::int64_t width = sum.width + ink(text[size - 1]);
    if (sum.kinds & TextWidths::InContext) {
      const std::int64_t laidOut = widths_->laidOut(textOf(bytes));
      return {laidOut, laidOut};
    }
    std::int64_t ligatures = 0;
    if (sum.kinds & TextWidths::Ligature) {
      std::size_t row = StartRow;
      for (std::size_t i = 0; i < size; ++i) {
        ligatures += (pairs_[row + text[i]] & TextWidths::KindMask) == TextWidths::Ligature;
        row = RowAfter(text[i]);
      }
    }
    return {width, width + ligatures * perLigature_};
  }

  std::optional<std::int64_t> shapeWidth(std::string_view shape) override {
    if (shape.empty()) return std::nullopt;
    const auto* const text = reinterpret_cast<const unsigned char*>(shape.data());
    const std::size_t size = shape.size();
    std::size_t row = StartRow;
    bool digitBefore = false;
    for (std::size_t i = 0; i < size; ++i) {
      const bool digit = IsDigit(text[i]);
      if ((digit || digitBefore) && !sameForEveryDigit(row, text[i])) return std::nullopt;
      row = RowAfter(text[i]);
      digitBefore = digit;
    }
    if (digitBefore && !inkSameForEveryDigit()) return std::nullopt;
    // Every pair known, none a ligature or shaped in context: the sum is the width.
    Pair kinds = 0;
    row = StartRow;
    for (std::size_t i = 0; i < size; ++i) {
      const std::optional<Pair> pair = pairAt(row + text[i]);
      if (!pair) return std::nullopt;
      kinds |= *pair;
      row = RowAfter(text[i]);
    }
    if (kinds & (TextWidths::Ligature | TextWidths::InContext) || !pairAt(StartRow + text[size - 1])) return std::nullopt;
    return sumOf(text, size).width + inks_[text[size - 1]];
  }

  bool digitsAlike() override { return sameForEveryDigit(RowAfter('0'), '0') && inkSameForEveryDigit(); }

  std::optional<DigitWidths> digitWidths(std::string_view sample, int digits) override {
    const auto* const text = reinterpret_cast<const unsigned char*>(sample.data());
    const std::size_t size = sample.size();
    // The digit place of each byte, from the units up; -1 where the byte is the same in
    // every text of the group.
    std::vector<int> places(size, -1);
    int found = 0;
    for (std::size_t i = size; i-- > 0 && found < digits;)
      if (IsDigit(text[i])) places[i] = found++;
    if (found < digits || digits <= 0) return std::nullopt;
    DigitWidths widths;
    widths.places.assign(static_cast<std::size_t>(digits), {});
    bool plain = true;
    // The advance of a pair, when every pair is plain.
    const auto advance = [&](std::size_t at) -> std::int32_t {
      const std::optional<Pair> pair = pairAt(at);
      if (!pair || (*pair & TextWidths::KindMask) != TextWidths::Plain) {
        plain = false;
        return 0;
      }
      return *pair >> PairBits;
    };
    // Adds to `place` the term of each digit there and the one above it.
    const auto addTerm = [&](int place, const auto& term) {
      std::array<std::int32_t, 100>& terms = widths.places[static_cast<std::size_t>(place)];
      for (int above = 0; above < 10; ++above)
        for (int digit = 0; digit < 10; ++digit) terms[static_cast<std::size_t>(above * 10 + digit)] += term(above, digit);
    };
    const auto digitByte = [](int digit) { return static_cast<unsigned char>('0' + digit); };
    for (std::size_t i = 0; i < size && plain; ++i) {
      const int place = places[i];
      const int placeBefore = i == 0 ? -1 : places[i - 1];
      const std::size_t rowBefore = i == 0 ? StartRow : RowAfter(text[i - 1]);
      if (place < 0 && placeBefore < 0) {
        widths.constant += advance(rowBefore + text[i]);
      } else if (place >= 0 && placeBefore >= 0) {
        addTerm(place, [&](int above, int digit) { return advance(RowAfter(digitByte(above)) + digitByte(digit)); });
      } else if (place >= 0) {
        addTerm(place, [&](int, int digit) { return advance(rowBefore + digitByte(digit)); });
      } else {
        addTerm(placeBefore, [&](int, int digit) { return advance(RowAfter(digitByte(digit)) + text[i]); });
      }
    }
    if (!plain) return std::nullopt;
    // The ink past the last character's pen, known with its pair after the start.
    const unsigned char last = text[size - 1];
    if (places[size - 1] >= 0) {
      for (int digit = 0; digit < 10; ++digit)
        if (!pairAt(StartRow + digitByte(digit))) return std::nullopt;
      addTerm(places[size - 1], [&](int, int digit) { return inks_[digitByte(digit)]; });
    } else {
      if (!pairAt(StartRow + last)) return std::nullopt;
      widths.constant += inks_[last];
    }
    return widths;
  }

  // The pairs measured so far, copied (about 260 KB, a few microseconds).
  std::unique_ptr<CodePageMeasure> forAnotherThread() const override {
    auto copy = std::make_unique<CodePageWidths>(*this);
    copy->widths_ = nullptr;
    return copy;
  }

 private:
  // The pairs by their bytes: a row for the start of a text, then one for each byte
  // before another. Each holds TextWidths' pair with a bit of its own above the kind, so
  // that the loop over a text's bytes asks once at its end whether every pair was known.
  static constexpr std::size_t StartRow = 0;
  static constexpr std::size_t Rows = 257;
  static constexpr std::size_t RowAfter(unsigned char byte) { return (std::size_t{byte} + 1) * 256; }
  using Pair = std::int32_t;
  static constexpr Pair Measured = 1 << TextWidths::KindBits;
  static constexpr int PairBits = TextWidths::KindBits + 1;

  struct Sum {
    std::int64_t width = 0;
    Pair kinds = 0;
    Pair all = ~Pair{0};  // Measured while every pair was
  };
  Sum sumOf(const unsigned char* text, std::size_t size) const {
    const Pair* const pairs = pairs_.data();
    Sum sum;
    std::size_t row = StartRow;
    for (std::size_t i = 0; i < size; ++i) {
      const Pair pair = pairs[row + text[i]];
      sum.width += pair >> PairBits;
      sum.kinds |= pair;
      sum.all &= pair;
      row = RowAfter(text[i]);
    }
    return sum;
  }

  void measure(std::size_t at) {
    const std::size_t row = at / 256;
    const char16_t first = row == StartRow ? TextWidths::Start : characters_[row - 1].unicode();
    const char16_t second = characters_[at % 256].unicode();
    const TextWidths::Packed pair = widths_->measured(first, second);
    if (row == StartRow) inks_[at % 256] = widths_->ink(second);
    const Pair advance = pair >> TextWidths::KindBits;
    pairs_[at] = advance * (1 << PairBits) | Measured | (pair & TextWidths::KindMask);
  }
  static bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

  // The pair at `at`, measured now if need be; none in a copy that has not met it.
  std::optional<Pair> pairAt(std::size_t at) {
    if (!(pairs_[at] & Measured)) {
      if (!widths_) return std::nullopt;
      measure(at);
    }
    return pairs_[at];
  }

  // Whether the pair of the text's character before (its row) and `byte`, one of them a
  // digit, is the same plain pair for every digit in the digit's place.
  bool sameForEveryDigit(std::size_t row, unsigned char byte) {
    const bool digitFirst = row >= RowAfter('0') && row <= RowAfter('9');
    const bool digitSecond = IsDigit(byte);
    Answer& known = digitFirst && digitSecond ? digitAfterDigit_
                    : digitFirst               ? digitBefore_[byte]
                                               : digitAfter_[row / 256];
    if (known == Answer::Unknown) {
      const std::optional<Pair> first = pairAt(row + byte);
      bool same = first && (*first & TextWidths::KindMask) == TextWidths::Plain;
      for (unsigned char a = '0'; same && a <= '9'; ++a) {
        const std::size_t rowOf = digitFirst ? RowAfter(a) : row;
        for (unsigned char b = '0'; same && b <= '9'; ++b) {
          const std::optional<Pair> pair = pairAt(rowOf + (digitSecond ? b : byte));
          same = pair && *pair == *first;
          if (!digitSecond) break;
        }
        if (!digitFirst) break;
      }
      // A copy that has not met a pair may tell once the grid's thread has: not kept.
      if (!same && widths_ == nullptr) return false;
      known = same ? Answer::Yes : Answer::No;
    }
    return known == Answer::Yes;
  }
  bool inkSameForEveryDigit() {
    if (digitInk_ == Answer::Unknown) {
      bool same = true;
      for (unsigned char d = '0'; same && d <= '9'; ++d) same = pairAt(StartRow + d).has_value();
      if (!same) return false;
      for (unsigned char d = '1'; same && d <= '9'; ++d) same = inks_[d] == inks_['0'];
      digitInk_ = same ? Answer::Yes : Answer::No;
    }
    return digitInk_ == Answer::Yes;
  }

  std::int32_t ink(unsigned char byte) {
    if (!(pairs_[StartRow + byte] & Measured)) measure(StartRow + byte);
    return inks_[byte];
  }
  QString textOf(std::string_view bytes) const {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) *out++ = characters_[static_cast<unsigned char>(byte)];
    return text;
  }

  TextWidths* widths_;  // none in a copy for another thread
  std::int64_t perLigature_;
  std::array<QChar, 256> characters_;
  std::vector<Pair> pairs_;                // 0 until measured
  std::vector<std::int32_t> inks_;         // of each byte ending a text, once its start pair is measured
  // Whether the pairs a digit takes part in are the same for every digit: after the
  // start or a byte (by row), before a byte, between two digits; and the ink of a digit.
  enum class Answer : std::uint8_t { Unknown, Yes, No };
  std::array<Answer, Rows> digitAfter_{};
  std::array<Answer, 256> digitBefore_{};
  Answer digitAfterDigit_ = Answer::Unknown;
  Answer digitInk_ = Answer::Unknown;
};

}  // namespace

namespace {

// The row of the widest text, or -1 when every text is empty.
int WidestRow(const std::vector<QString>& texts, TextWidths& widths) {
  std::int64_t widest = -1;  // the widest width known exactly
  int widestRow = -1;
  const auto consider = [&](std::int64_t width, int row) {
    if (width > widest) {
      widest = width;
      widestRow = row;
    }
  };
  // A text can only widen the column when it needs more whole pixels than the widest.
  const auto wholePixels = [&] { return (widest + TextWidths::Unit - 1) / TextWidths::Unit * TextWidths::Unit; };
  struct Uncertain {
    std::int64_t atMost;
    int row;
  };
  std::vector<Uncertain> uncertain;
  const int rows = static_cast<int>(texts.size());
  for (int row = 0; row < rows; ++row) {
    const QString& text = texts[static_cast<std::size_t>(row)];
    if (text.isEmpty()) continue;
    const TextWidths::Estimate estimate = widths.estimate(text);
    if (estimate.shapedInContext) {
      consider(widths.laidOut(text), row);
    } else if (estimate.ligatures == 0) {
      consider(estimate.width, row);
    } else {
      const std::int64_t atMost = estimate.width + estimate.ligatures * widths.perLigature();
      if (atMost > wholePixels()) uncertain.push_back({atMost, row});
    }
  }
  std::sort(uncertain.begin(), uncertain.end(), [](const Uncertain& a, const Uncertain& b) { return a.atMost > b.atMost; });
  for (const Uncertain& text : uncertain) {
    if (text.atMost <= wholePixels()) break;
    consider(widths.laidOut(texts[static_cast<std::size_t>(text.row)]), text.row);
  }
  return widestRow;
}

}  // namespace

TextWidths& Grid::textWidths() {
  if (!textWidths_ || textWidths_->font() != font()) {
    textWidths_ = std::make_shared<TextWidths>(font());
    codePageWidths_ = std::make_shared<CodePageWidths>(*textWidths_);
  }
  return *textWidths_;
}

CodePageMeasure& Grid::codePageMeasure() {
  textWidths();
  return *codePageWidths_;
}

void Grid::fitColumnsToContents() {
  TextWidths& widths = textWidths();
  const int gridLine = showGrid() ? 1 : 0;
  leastWidths_.resize(static_cast<std::size_t>(cols()), 0);
  for (int col = 0; col < cols(); ++col) {
    const int least = leastWidths_[static_cast<std::size_t>(col)] > 0 ? leastWidths_[static_cast<std::size_t>(col)]
                                                                        : horizontalHeader()->defaultSectionSize();
    std::vector<int> rows = model_->writtenRows(col);
    if (const GridLines* lines = model_->lines()) {
      WidestLines widest = lines->widestCandidates(col);
      // Where a digit in place of another may change a text's width, each group of
      // numbers has no single widest: every line is measured.
      const bool everyLine =
          (widest.digitGroups && std::any_of(widest.lines.begin(), widest.lines.end(), [&](std::int32_t line) {
             return !widths.digitsInterchangeable(model_->text(model_->rowOfLine(line), col));
           })) ||
          // The widest of a group is as wide as the pass found it only where the pass knew
          // how the column writes its values.
          std::any_of(widest.widestOfGroups.begin(), widest.widestOfGroups.end(), [&](const WidestLines::GroupWidest& g) {
            const TextWidths::Estimate estimate = widths.estimate(model_->text(model_->rowOfLine(g.line), col));
            return estimate.shapedInContext || estimate.ligatures > 0 || estimate.width != g.width;
          });
      if (everyLine) {
        widest.lines.resize(static_cast<std::size_t>(lines->count()));
        std::iota(widest.lines.begin(), widest.lines.end(), 0);
      } else {
        for (const WidestLines::GroupWidest& group : widest.widestOfGroups) widest.lines.push_back(group.line);
      }
      for (const std::int32_t line : widest.lines) rows.push_back(model_->rowOfLine(line));
    }
    std::vector<QString> texts;
    texts.reserve(rows.size());
    for (const int row : rows) texts.push_back(model_->text(row, col));
    // The widest text's room as the view itself measures it: the text and the margins the
    // style keeps beside it.
    const int widest = WidestRow(texts, widths);
    const int needed =
        widest < 0 ? 0 : sizeHintForIndex(model_->index(rows[static_cast<std::size_t>(widest)], col)).width() + gridLine;
    setColumnWidth(col, std::max(least, needed));
  }
}

}  // namespace kit

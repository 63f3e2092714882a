// Fitting the grid's columns to their texts, once per fill.
//
// Measuring every text with the font's layout would take seconds on 100,000 lines, so a
// text's width is taken as the sum of its characters' advances (looked up in a table),
// and only the widest text of each column is laid out in full. Kerning in our fonts only
// narrows a text a little, so a sum is a text's width or a little more.
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "kit/grid.h"

namespace kit {
namespace {

class CharacterWidths {
 public:
  explicit CharacterWidths(const QFont& font) : metrics_(font) { latin1_.fill(-1); }

  // The sum of the advances of the text's characters.
  qreal of(const QString& text) {
    qreal width = 0;
    for (const QChar c : text) width += of(c);
    return width;
  }
  qreal exact(const QString& text) const { return metrics_.horizontalAdvance(text); }

 private:
  qreal of(QChar c) {
    const char16_t code = c.unicode();
    if (code < latin1_.size()) {
      qreal& width = latin1_[code];
      if (width < 0) width = metrics_.horizontalAdvance(c);
      return width;
    }
    // Another character is measured once; each half of a surrogate pair counts as the
    // replacement box, two of them for the character.
    auto [at, added] = others_.try_emplace(code, 0);
    if (added) at->second = c.isSurrogate() ? metrics_.horizontalAdvance(QChar(0xFFFD)) : metrics_.horizontalAdvance(c);
    return at->second;
  }

  QFontMetricsF metrics_;
  std::array<qreal, 256> latin1_;
  std::unordered_map<char16_t, qreal> others_;
};

}  // namespace

void Grid::fitColumnsToContents() {
  CharacterWidths widths(font());
  // The room the cell's text needs besides itself: the margin the style keeps on each side
  // of a cell's text, and the grid line.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  const int gridLine = showGrid() ? 1 : 0;
  leastWidths_.resize(static_cast<std::size_t>(cols()), 0);
  for (int col = 0; col < cols(); ++col) {
    const QString* widest = nullptr;
    qreal widestSum = 0;
    for (const QString& text : model_->columnTexts(col)) {
      if (text.isEmpty()) continue;
      const qreal sum = widths.of(text);
      if (sum > widestSum) {
        widestSum = sum;
        widest = &text;
      }
    }
    const int least = leastWidths_[static_cast<std::size_t>(col)] > 0 ? leastWidths_[static_cast<std::size_t>(col)]
                                                                        : horizontalHeader()->defaultSectionSize();
    const qreal text = widest ? std::max(widestSum, widths.exact(*widest)) : 0;
    const int needed = static_cast<int>(std::ceil(text)) + margins + gridLine;
    setColumnWidth(col, std::max(least, needed));
  }
}

}  // namespace kit

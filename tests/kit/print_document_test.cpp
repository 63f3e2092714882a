// The printer's document as the program draws it: text columns in the current font's
// average character width, a passed column continuing on the next line, a page that is
// full going on to the next, and nothing written before the document is ended.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/qt_ui.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PdfWord;

class PrintDocumentTest : public ::testing::Test {
 protected:
  std::unique_ptr<kit::PrintDocument> start() {
    ui.setPdfOutput(QString::fromStdString(pdf));
    QFont dialogFont;
    return ui.printDialog("Test", dialogFont);
  }
  // The one word of the PDF with this text.
  PdfWord word(const QString& text) {
    const std::vector<PdfWord> all = testing_support::PdfWords(pdf);
    std::vector<PdfWord> found;
    for (const PdfWord& w : all)
      if (w.text == text) found.push_back(w);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? PdfWord{} : found.front();
  }

  testing_support::TempDir dir;
  const std::string pdf = dir.file("document.pdf");
  kit::QtUi ui;
  const QFont arial16{"Arial", 16};
  const QFont times12{"Times New Roman", 12};
};

TEST_F(PrintDocumentTest, ColumnsAreCountedInTheAverageCharacterWidthOfTheCurrentFont) {
  auto document = start();
  document->setFont(times12);
  document->print("margin");
  document->newLine();
  document->setFont(arial16);
  document->tab(11);
  document->print("arial");
  document->newLine();
  document->setFont(times12);
  document->tab(11);
  document->print("times");
  document->newLine();
  ASSERT_TRUE(document->end());

  const double margin = word("margin").left;
  EXPECT_NEAR(word("arial").left - margin, 10 * testing_support::AverageCharWidthInPoints(arial16), 0.01);
  EXPECT_NEAR(word("times").left - margin, 10 * testing_support::AverageCharWidthInPoints(times12), 0.01);
  EXPECT_LT(word("arial").top, word("times").top);
}

TEST_F(PrintDocumentTest, AColumnTheLineHasPassedIsReachedOnTheNextLine) {
  auto document = start();
  document->setFont(times12);
  document->print("WWWWWWWWWW");  // wider than five columns
  document->tab(5);
  document->print("below");
  document->tab(30);
  document->tab(30);  // already there: stays on the line
  document->print("beside");
  document->newLine();
  document->print("next");
  ASSERT_TRUE(document->end());

  const double column = testing_support::AverageCharWidthInPoints(times12);
  const PdfWord first = word("WWWWWWWWWW");
  const PdfWord below = word("below");
  const PdfWord beside = word("beside");
  EXPECT_NEAR(below.left - first.left, 4 * column, 0.01);
  EXPECT_GT(below.top, first.top);
  EXPECT_NEAR(beside.left - first.left, 29 * column, 0.01);
  EXPECT_DOUBLE_EQ(beside.top, below.top);
  EXPECT_DOUBLE_EQ(word("next").left, first.left);
  EXPECT_GT(word("next").top, below.top);
}

TEST_F(PrintDocumentTest, LinesPastTheFootOfThePageGoOnTheNextPageNoneLost) {
  auto document = start();
  document->setFont(times12);
  constexpr int Lines = 120;  // more than two A4 pages hold
  for (int n = 1; n <= Lines; ++n) {
    document->print(QString("line%1").arg(n));
    document->newLine();
  }
  ASSERT_TRUE(document->end());

  const std::vector<PdfWord> words = testing_support::PdfWords(pdf);
  ASSERT_EQ(words.size(), static_cast<std::size_t>(Lines));
  for (int n = 1; n < Lines; ++n) {
    const PdfWord& earlier = words[n - 1];
    const PdfWord& later = words[n];
    EXPECT_EQ(later.text, QString("line%1").arg(n + 1));
    // Each line is below the one before, or at the top of a following page.
    EXPECT_TRUE(later.page == earlier.page ? later.top > earlier.top : later.page == earlier.page + 1 && later.top < earlier.top)
        << later.text.toStdString();
  }
  EXPECT_EQ(words.back().page, 3);  // about 59 lines a page
}

TEST_F(PrintDocumentTest, ADocumentDroppedBeforeItsEndWritesNothing) {
  {
    auto document = start();
    document->print("never");
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace

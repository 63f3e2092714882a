// The cash receipts journal is shown straight from the receipts book: what the user meets
// when the book is cut short while shown, and what Copy gives.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "kit/file_errors.h"
#include "kit/grid_export.h"
#include "receipts_tab_fixture.h"
#include "support/grid_moves.h"

namespace {

using receipts_testing::Receipt;
using receipts_testing::Receipts;
using receipts_testing::ReceiptsTab;
using records::CashReceiptRecord;

const QStringList BlankRow(7, QString());

TEST_F(ReceiptsTab, ABookCutShortWhileDisplayedShowsItsLostReceiptsBlankWithOneMessage) {
  display(Receipts(2000));
  std::filesystem::resize_file(receiptsBook(), 10 * CashReceiptRecord::Length);

  grid().scrollToBottom();
  grid().viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(row(1999), BlankRow);
  EXPECT_EQ(row(2000), BlankRow);
  EXPECT_EQ(row(2002), (QStringList{"Totals", "", "", "", "", "$2,001,000.00", "$2,001,000.00"}))
      << "the totals of the display stay";
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(records::FileErrorNumber::InputPastEnd));

  ui.clearShown();
  click(page().cmdDisplay);  // the next display shows what the book holds
  EXPECT_EQ(row(10), (QStringList{"10", "2024-04-01", "Customer 10", "", "", "$10.00", "$10.00"}));
  EXPECT_EQ(row(12)[0], "Totals");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ReceiptsTab, CopyGivesTheLinesAsTheGridShowsThem) {
  display({Receipt("Acme, Inc.", 1234567, -49, "2024-04-01", "INV;1"), CashReceiptRecord{},
           Receipt("=SUM(A1)", std::numeric_limits<std::int64_t>::min(), 50, "\"x\"")});
  const std::string expected = testing_support::CopyOfTheSameTexts(grid(), {5, 6}, state().Money);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 5);
  EXPECT_EQ(testing_support::CopyWholeGrid(grid()), expected);
}

}  // namespace

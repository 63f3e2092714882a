// What any page's grid gets from GridExport, shown on a grid laid out as the cash receipts
// journal lays out its own: a blank spacer row between the receipts and the totals row.
#include "kit/grid_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>

#include "kit/grid.h"
#include "kit/page.h"
#include "support/grid_moves.h"
#include "support/python_csv.h"
#include "support/window_fixture.h"

namespace {

using testing_support::Table;

// Fills rows 0 to 5 of a 100-row grid with a heading, three receipts, a spacer and totals, leaving
// rows 6 to 99 empty, so that each test can tell the spacer from the unused rows below the list.
class ReceiptsShapedGrid : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    page = std::make_unique<kit::Page>(*window);
    grid = new kit::Grid(100, 7, page.get());
    // Columns 5 and 6 hold the amounts, which the export test expects without their dollar sign.
    grid->setAmountColumns({5, 6});
    new kit::GridExport(*grid, *page, "Cash Receipts Journal");
    const QStringList rows[] = {
        {"Trans. #", "Date", "Account Credited", "Invoice #", "Post Ref.", "AR/Credit", "Cash/Debit"},
        {"1", "03/02/2026", "Smith, Jones", "INV-1", "", "$100.00", "$100.00"},
        {"2", "", "=cmd|'/c calc'!A0", "", "", "$250.50", "$250.50"},
        {"3", "", "Ann", "", "", "$0.00", "$0.00"},
        {"", "", "", "", "", "", ""},
        {"Totals", "", "", "", "", "$350.50", "$350.50"},
    };
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 7; ++c) grid->setText(r, c, rows[r][c]);
    (new QVBoxLayout(page.get()))->addWidget(grid);
    page->resize(900, 500);
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // Text left on the clipboard by an earlier test could otherwise pass for the result of a copy.
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    // The page was built on the window, so it goes before the base class takes down its own
    // fixture; its child grid goes with it.
    page.reset();
    WindowTest::TearDown();
  }

  std::unique_ptr<kit::Page> page;
  // Owned by the page as its Qt parent, so it dangles once the page is reset.
  kit::Grid* grid = nullptr;
};

TEST_F(ReceiptsShapedGrid, TheExportLeavesOutTheSpacerRowAndTheEmptyRowsBelow) {
  testing_support::ExportGrid(*grid, ui, dir.file("receipts"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].dialog.title, "Export Cash Receipts Journal to CSV");
  // The name was given without an extension, yet the file is read as receipts.csv. The text
  // starting with an equals sign comes back with an apostrophe before it, which keeps a
  // spreadsheet from running it as a formula.
  EXPECT_EQ(testing_support::ReadCsvFileWithPython(dir.file("receipts.csv"), ','),
            (Table{{"Trans. #", "Date", "Account Credited", "Invoice #", "Post Ref.", "AR/Credit", "Cash/Debit"},
                   {"1", "03/02/2026", "Smith, Jones", "INV-1", "", "100.00", "100.00"},
                   {"2", "", "'=cmd|'/c calc'!A0", "", "", "250.50", "250.50"},
                   {"3", "", "Ann", "", "", "0.00", "0.00"},
                   {"Totals", "", "", "", "", "350.50", "350.50"}}));
}

// A selection is copied as it stands, spacer row included, so that it pastes in its shape.
TEST_F(ReceiptsShapedGrid, ASelectedRectangleKeepsItsShape) {
  // Rows 3 to 5 by columns 2 to 6 give three lines of five cells: Ann, the spacer and the totals.
  testing_support::DragCells(*grid, 3, 2, 5, 6);
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(testing_support::ReadTabTextWithPython(QGuiApplication::clipboard()->text()),
            (Table{{"Ann", "", "", "0.00", "0.00"}, {"", "", "", "", ""}, {"", "", "", "350.50", "350.50"}}));
}

TEST_F(ReceiptsShapedGrid, CellsBelowTheListCopyAsNothing) {
  // Rows 8 and 9 lie below the totals in row 5.
  testing_support::DragCells(*grid, 8, 1, 9, 2);
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

}  // namespace

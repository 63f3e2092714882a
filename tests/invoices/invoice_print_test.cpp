// Print on the invoice tab: the lines, columns and fonts given to the print document, a
// cancelled dialog, and a printer that refuses the document.
#include <ostream>

#include "print_fixture.h"
#include "support/temp_dir.h"

namespace {

using invoice_testing::PrintTab;
using testing_support::ReadBytes;
using testing_support::Shown;

// One printed item as the user sees it: the column it was moved to (0 for none) and its text.
struct Item {
  int column;
  QString text;
  friend bool operator==(const Item&, const Item&) = default;
  // GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which
  // would otherwise show an item as raw bytes.
  friend void PrintTo(const Item& item, std::ostream* out) {
    *out << "{" << item.column << ", \"" << item.text.toStdString() << "\"}";
  }
};
using PrintedItems = std::vector<Item>;

// A printed line without items stays as an empty list, so blank lines count and the positions in
// the expected page remain right.
std::vector<PrintedItems> PrintedLines(const std::vector<testing_support::PrintedLine>& printed) {
  std::vector<PrintedItems> lines;
  for (const testing_support::PrintedLine& printedLine : printed) {
    PrintedItems line;
    for (const testing_support::PrintedItem& item : printedLine) line.push_back({item.column, item.text});
    lines.push_back(line);
  }
  return lines;
}

// The font settings that make up each of the page's fonts.
struct FontSettings {
  QString family;
  int points;
  bool bold, italic, underline, strikeOut;
  friend bool operator==(const FontSettings&, const FontSettings&) = default;
  friend void PrintTo(const FontSettings& f, std::ostream* out) {
    *out << f.family.toStdString() << " " << f.points << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
         << (f.underline ? " underline" : "") << (f.strikeOut ? " strikeout" : "");
  }
};
// The line is the one about to be printed when the font was set; the font holds from there until
// the next entry.
struct FontGiven {
  int line;
  FontSettings font;
  friend bool operator==(const FontGiven&, const FontGiven&) = default;
  friend void PrintTo(const FontGiven& f, std::ostream* out) {
    *out << "before line " << f.line << ": ";
    PrintTo(f.font, out);
  }
};

// Reduces each QFont to the six settings under test, so that its other attributes cannot make the
// comparison fail.
std::vector<FontGiven> FontsGiven(const std::vector<testing_support::PrintedFont>& fonts) {
  std::vector<FontGiven> given;
  for (const testing_support::PrintedFont& f : fonts) {
    given.push_back({f.line,
                     {f.font.family(), f.font.pointSize(), f.font.bold(), f.font.italic(), f.font.underline(),
                      f.font.strikeOut()}});
  }
  return given;
}

TEST_F(PrintTab, PrintsTheInvoiceOnScreenAsThirtyTwoLinesInTheDialogLetterheadAndBodyFonts) {
  enterInvoice1042();
  // An edit not stored yet, with blanks that are printed as they stand.
  typeInto(page().txtsiName, "  Harbor Supply Co. (East)  ");
  // Taken after the edit is typed but before printing, so a store triggered by Print would show as
  // a difference.
  const auto bookBefore = ReadBytes(book());
  // Every style is switched on to tell which ones carry over: the letterhead and body fonts must
  // drop bold and italic but keep the other two.
  QFont dialogFont("Courier New", 10);
  dialogFont.setBold(true);
  dialogFont.setItalic(true);
  dialogFont.setUnderline(true);
  dialogFont.setStrikeOut(true);
  ui.printDialogFont = dialogFont;

  click(page().cmdPrint);

  // The rule is 60 underscores, printed as ordinary text above and below the headings and again
  // below the lines.
  const QString rule(60, QLatin1Char('_'));
  const std::vector<PrintedItems> expected = {
      /*  1 */ {},
      /*  2 */ {{0, "Quillmere Hardware"}},
      /*  3 */ {{0, "400 Main Street"}},
      /*  4 */ {{0, "Springfield"}},
      /*  5 */ {{0, "MA"}},
      /*  6 */ {{0, "01101"}},
      /*  7 */ {},
      /*  8 */ {},
      /*  9 */ {{0, "Invoice Number "}, {0, "1042"}},
      /* 10 */ {{0, "Invoice Date "}, {0, "03/15/2026"}},
      /* 11 */ {},
      /* 12 */ {},
      /* 13 */ {{0, "  Harbor Supply Co. (East)  "}},
      /* 14 */ {{0, "12 Pier Road"}},
      /* 15 */ {{0, "Portland"}, {25, "ME"}, {30, "04101"}},
      /* 16 */ {},
      /* 17 */ {},
      /* 18 */ {{0, rule}},
      /* 19 */ {{0, "DATE"}, {10, "Description"}, {40, "Units"}, {50, "Price"}, {60, "Total"}},
      /* 20 */ {{0, rule}},
      /* 21 */ {},
      /* 22 */ {{0, "03/15/2026"}, {10, "Brass hinges"}, {40, "4"}, {50, "12.50"}, {60, "50.00"}},
      /* 23 */ {{0, "03/16/2026"}, {10, "Deck screws, box of 100"}, {40, "2"}, {50, "7.25"}, {60, "14.50"}},
      /* 24 */ {{0, ""}, {10, ""}, {40, "0"}, {50, "0.00"}, {60, "0.00"}},
      /* 25 */ {{0, ""}, {10, ""}, {40, "0"}, {50, "0.00"}, {60, "0.00"}},
      /* 26 */ {{0, ""}, {10, ""}, {40, "0"}, {50, "0.00"}, {60, "0.00"}},
      /* 27 */ {},
      /* 28 */ {{0, rule}},
      /* 29 */ {},
      /* 30 */ {{0, "Subtotal"}, {60, "64.50"}},
      /* 31 */ {{0, "Sales Tax"}, {60, "3.87"}},
      /* 32 */ {{0, "Total"}, {60, "68.37"}},
      /* after the last line ended */ {},
  };
  EXPECT_EQ(PrintedLines(ui.printed), expected);
  // Letterhead and body fonts keep the dialog's underline and strikethrough.
  const std::vector<FontGiven> fonts = {
      {1, {"Courier New", 10, true, true, true, true}},
      {2, {"Arial", 16, false, false, true, true}},
      {9, {"Times New Roman", 12, false, false, true, true}},
  };
  EXPECT_EQ(FontsGiven(ui.printedFonts), fonts);
  EXPECT_TRUE(ui.printEnded);
  // The dialog is the one thing shown, so a successful print brings no message. Its text carries
  // the invoice number from the screen.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::PrintDialog);
  EXPECT_EQ(ui.shown[0].text, "Invoice 1042");
  // Printing stores nothing: the edit stays on screen only.
  EXPECT_EQ(ReadBytes(book()), bookBefore);
  EXPECT_EQ(page().txtsiName->text(), "  Harbor Supply Co. (East)  ");
}

TEST_F(PrintTab, CancellingThePrintDialogPrintsNothingAndSaysNothing) {
  enterInvoice1042();
  const auto bookBefore = ReadBytes(book());
  ui.cancelPrintDialog = true;

  click(page().cmdPrint);

  // The dialog itself is the single entry, so a message about the cancelling would fail here.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::PrintDialog);
  EXPECT_TRUE(ui.printed.empty());
  // Cancelling must not end a document either, as an empty list of lines alone would not rule out
  // a blank print job.
  EXPECT_FALSE(ui.printEnded);
  EXPECT_EQ(ReadBytes(book()), bookBefore);
}

TEST_F(PrintTab, APrinterThatRefusesTheInvoiceIsReportedOnce) {
  enterInvoice1042();
  const auto bookBefore = ReadBytes(book());
  // The failure comes when the document is ended, after its lines were accepted, so Print has to
  // check the result of the ending and not just of the start.
  ui.printerFailsAtEnd = true;

  click(page().cmdPrint);

  // The list is compared whole, so a second report of the same failure would break the test.
  EXPECT_EQ(ui.messages(),
            QStringList{"Printer Error: the invoice was not printed, and no part of it was sent or saved."});
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
  EXPECT_EQ(ReadBytes(book()), bookBefore);
  // After the failure the invoice is still on screen and can be printed again.
  EXPECT_EQ(page().txtsiInvoice->text(), "1042");
}

}  // namespace

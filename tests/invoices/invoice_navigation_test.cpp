// Showing, storing and stepping through invoices; New, Delete and Close.
#include <filesystem>

#include "invoice_tab_fixture.h"
#include "support/temp_dir.h"

namespace {

using kit::Answer;
namespace MsgStyle = kit::MsgStyle;
namespace Tab = kit::Tab;
using invoice_testing::Invoice;
using invoice_testing::InvoiceTab;
using records::InvoiceRecord;
using testing_support::ReadBytes;

// Numbering starts at 1, so Numbered(3) gives INV-1 to INV-3 and each number matches the record
// position in the caption. A count of 0 gives an empty book.
std::vector<InvoiceRecord> Numbered(int count) {
  std::vector<InvoiceRecord> invoices;
  for (int i = 1; i <= count; ++i) {
    invoices.push_back(Invoice("INV-" + std::to_string(i), "Customer " + std::to_string(i)));
  }
  return invoices;
}

// Blanks are trimmed because the stored fields are padded to a fixed width, so the result can be
// compared with plain strings in file order.
std::vector<std::string> Numbers(const std::vector<InvoiceRecord>& invoices) {
  std::vector<std::string> numbers;
  for (const InvoiceRecord& r : invoices) numbers.push_back(r.InvoiceNumber.trimmed());
  return numbers;
}

// The bytes of one record, built from the layout's offsets.
class RecordBytes {
 public:
  // Blanks are the right start for text fields, whose unused tail is stored as spaces. Number
  // fields are binary, so even a zero has to be written explicitly or its bytes would stay 0x20.
  explicit RecordBytes(std::size_t length) : bytes_(length, ' ') {}
  // The caller keeps offset plus the number of chars within the record length, since the copy does
  // not check it.
  void bytes(std::size_t offset, std::vector<unsigned char> chars) {
    std::copy(chars.begin(), chars.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  void text(std::size_t offset, const std::string& ascii) { bytes(offset, {ascii.begin(), ascii.end()}); }
  // Lowest byte first: 40000 is 0x9C40, so with size 8 it becomes 40 9C and six zero bytes.
  // Negative values arrive as two's complement, so -2 in two bytes is FE FF.
  void little(std::size_t offset, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_[offset + i] = static_cast<unsigned char>(value >> (8 * i));
  }
  void int16(std::size_t offset, std::int16_t value) { little(offset, static_cast<std::uint16_t>(value), 2); }
  // Raw amounts count ten-thousandths: 20000 stands for 2.00 and fills eight bytes.
  void money(std::size_t offset, std::int64_t raw) { little(offset, static_cast<std::uint64_t>(raw), 8); }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

TEST_F(InvoiceTab, EnteringShowsTheFirstInvoiceTrimmedInTwoDecimalsAndWritesItBackAsItWas) {
  // Each line is units, raw price and raw total: 3 at 1.10 makes 3.30, and -2 at 12.50 makes
  // -25.00. The blanks around the number must vanish on screen yet survive in the file.
  InvoiceRecord first = Invoice("  INV 7  ", "Acme", {{3, 11000, 33000}, {-2, 125000, -250000}});
  first.Subtotal = money::Currency::fromRaw(999990000);  // not the sum of its lines
  // Raw 5 is 0.0005, which two decimals show as 0.00. Writing the shown text back would lose it,
  // which the byte comparison below would catch.
  first.SalesTax = money::Currency::fromRaw(5);
  first.InvoiceTotal = money::Currency::fromRaw(1234567);
  // The bytes as written, before the tab is entered: showing an invoice must write it back
  // exactly as it was.
  testing_support::WriteInvoiceFile(book(), {first, Invoice("2"), Invoice("3")});
  const auto before = testing_support::ReadBytes(book());
  reenter();

  EXPECT_EQ(caption(), "Record  1/ 3");
  EXPECT_EQ(page().txtsiInvoice->text(), "INV 7");
  EXPECT_EQ(page().txtsiName->text(), "Acme");
  EXPECT_EQ(page().txtsiDate->text(), "");
  EXPECT_EQ(units(1), "3");
  EXPECT_EQ(price(1), "1.10");
  EXPECT_EQ(total(1), "3.30");
  EXPECT_EQ(units(2), "-2");
  EXPECT_EQ(total(2), "-25.00");
  EXPECT_EQ(units(3), "0");
  EXPECT_EQ(price(3), "0.00");
  // 33000 - 250000 = -217000, shown as -21.70, although the record holds 99999.00.
  EXPECT_EQ(page().txtsiSubtotal->text(), "-21.70");  // recomputed from the shown lines
  EXPECT_EQ(page().txtsiTax->text(), "0.00");
  // The total comes from the record: raw 1234567 is 123.4567, rounded to 123.46. It is not rebuilt
  // from the subtotal and tax shown above it.
  EXPECT_EQ(page().txtsiTotal->text(), "123.46");
  EXPECT_TRUE(page().txtsiInvoice->hasFocus());
  EXPECT_EQ(testing_support::ReadBytes(book()), before);
  // The buffer keeps the record's own subtotal and untrimmed text, not the values recomputed or
  // trimmed for the screen.
  EXPECT_EQ(state().InvoiceBuffer, first);
}

TEST_F(InvoiceTab, TheCaptionCountsOnlyWhileTheInvoiceTabIsShown) {
  enter(Numbered(2));
  window->SelectFrontTab();
  // A caption the invoice page would not produce itself, so any write to it by ShowCurrentRecord
  // shows up. The fields must still be filled while the tab is hidden.
  window->setCaption("Elsewhere");
  page().ShowCurrentRecord();
  EXPECT_EQ(caption(), "Elsewhere");
  EXPECT_EQ(page().txtsiInvoice->text(), "INV-1");
}

// One whole invoice typed by the user and stored: every byte where the layout puts it.
TEST_F(InvoiceTab, AStoredInvoiceLiesOnDiskByteForByteAsTheLayoutSays) {
  // An empty book opens on one blank invoice, so the typing below fills record 1 and the file ends
  // up exactly one record long.
  enter({});
  typeInto(page().txtsiInvoice, "INV-0042");
  typeInto(page().txtsiDate, "2024-03-15");
  typeText(page().txtsiName, QString::fromUtf8("Café Zoë"));
  typeInto(page().txtsiAddress, "  12 Main Street ");  // blanks are stored as typed
  typeText(page().txtsiCity, QString::fromUtf8("Zürich €"));
  typeInto(page().txtsiState, "NY");
  typeInto(page().txtsiZip, "10001");
  typeInto(page().lineDate[0], "03/15");
  typeText(page().lineDesc[0], QString::fromUtf8("Widgets Ω"));  // Ω is outside the code page
  // The line totals are 4.00, 4.40, -0.50, 0.00 and 327.67, which add up to the 335.57 expected
  // below. The lines cover a negative count, empty fields and the largest 16-bit count.
  typeLine(1, "2", "2");
  typeLine(2, "4", "1.1");
  typeLine(3, "-2", "0.25");
  typeLine(4, "", "");
  typeLine(5, "32767", "0.01");
  mouseClickInto(page().txtsipercentTax);
  typeInto(page().txtsipercentTax, "0.08");
  choose(page().optYes);
  // The screen is checked before storing, so wrong arithmetic stops the test here and is not
  // mistaken for a layout error. Tax is 335.57 * 0.08 = 26.8456, rounded to 26.85, and the total
  // is 335.57 + 26.85 = 362.42.
  ASSERT_EQ(page().txtsiSubtotal->text(), "335.57");
  ASSERT_EQ(page().txtsiTax->text(), "26.85");
  ASSERT_EQ(page().txtsiTotal->text(), "362.42");
  click(page().cmdClose);

  // 152 bytes of heading fields, five lines of 78 bytes and three amounts of 8 bytes: 152 + 390 +
  // 24 = 566.
  RecordBytes expected(566);
  expected.text(0, "INV-0042");
  expected.text(20, "2024-03-15");
  // Accented letters take one byte each, as in Windows-1252, where the euro sign expected in the
  // city is 0x80.
  expected.bytes(40, {'C', 'a', 'f', 0xE9, ' ', 'Z', 'o', 0xEB});
  expected.text(70, "  12 Main Street ");
  expected.bytes(110, {'Z', 0xFC, 'r', 'i', 'c', 'h', ' ', 0x80});
  expected.text(140, "NY");
  expected.text(142, "10001");
  const struct {
    std::int16_t units;
    std::int64_t price;
    std::int64_t total;
  } lines[5] = {{2, 20000, 40000},
                {4, 11000, 44000},
                {-2, 2500, -5000},
                {0, 0, 0},
                {32767, 100, 3276700}};
  for (int n = 0; n < 5; ++n) {
    // Within a line the date takes 20 bytes and the description 40, then come units (2), price (8)
    // and total (8). The second line therefore starts at 230 and its units lie at 290.
    const std::size_t line = 152 + 78 * static_cast<std::size_t>(n);
    expected.int16(line + 60, lines[n].units);
    expected.money(line + 62, lines[n].price);
    expected.money(line + 70, lines[n].total);
  }
  expected.text(152, "03/15");
  // A character the code page lacks is stored as a question mark, so the description keeps its
  // length.
  expected.bytes(172, {'W', 'i', 'd', 'g', 'e', 't', 's', ' ', '?'});
  expected.money(542, 3355700);
  // The tax is stored as rounded to cents, 268500, not as the exact product 268456.
  expected.money(550, 268500);
  expected.money(558, 3624200);
  EXPECT_EQ(ReadBytes(book()), expected.bytes());
}

TEST_F(InvoiceTab, TextIsShownAgainWithoutItsBlanksAndUnitsAsStored) {
  enter({Invoice("1"), Invoice("2")});
  typeInto(page().txtsiName, "  Acme Ltd  ");
  typeLine(1, "12", "2");
  // The comma is accepted as a thousands separator on input, but the stored number is 1000, so it
  // comes back without the comma.
  typeLine(2, "1,000", "2");
  typeLine(3, "-2", "2");
  // Next stores the fields and Previous reads the record again, so the checks below see what came
  // from the file, not what was left on screen.
  click(page().cmdNext);
  click(page().cmdPrevious);
  EXPECT_EQ(page().txtsiName->text(), "Acme Ltd");
  // Twelve characters are the typed text with both pairs of blanks; what follows in the field is
  // padding.
  EXPECT_EQ(stored().at(0).CustomerName.text().substr(0, 12), "  Acme Ltd  ");
  EXPECT_EQ(units(1), "12");
  EXPECT_EQ(total(1), "24.00");
  EXPECT_EQ(units(2), "1000");
  EXPECT_EQ(total(2), "2000.00");
  EXPECT_EQ(units(3), "-2");
}

TEST_F(InvoiceTab, NextAndPreviousStoreTheShownInvoiceAndStep) {
  enter(Numbered(3));
  typeInto(page().txtsiName, "Changed 1");
  click(page().cmdNext);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(page().txtsiInvoice->text(), "INV-2");
  EXPECT_TRUE(page().txtsiInvoice->hasFocus());
  EXPECT_EQ(stored().at(0).CustomerName.trimmed(), "Changed 1");

  typeInto(page().txtsiName, "Changed 2");
  click(page().cmdPrevious);
  EXPECT_EQ(caption(), "Record  1/ 3");
  EXPECT_EQ(page().txtsiName->text(), "Changed 1");
  EXPECT_EQ(stored().at(1).CustomerName.trimmed(), "Changed 2");
  // Storing while stepping overwrites records in place; an append would make the book grow.
  EXPECT_EQ(stored().size(), 3u);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(InvoiceTab, NextAndPreviousAtTheEndsBeepAndSaySoStoringNothing) {
  struct Case {
    int invoices;
    int steps;  // Next clicks before the test
    bool next;
    const char* message;
  } const cases[] = {
      {1, 0, true, "End of File Encountered!"},
      {1, 0, false, "Beginning of file encountered! "},
      {3, 0, false, "Beginning of file encountered! "},
      {3, 2, true, "End of File Encountered!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    enter(Numbered(c.invoices));
    for (int i = 0; i < c.steps; ++i) click(page().cmdNext);
    // Caption and bytes are taken after the steps, because those Next clicks store and move
    // legitimately. Only the refused click may not change them.
    const QString shownCaption = caption();
    const auto before = ReadBytes(book());
    typeInto(page().txtsiName, "Not stored");
    ui.clearShown();
    click(c.next ? page().cmdNext : page().cmdPrevious);
    // Exactly two events in this order, the beep and then the message. The text is compared whole,
    // including the blank that ends the beginning-of-file message.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, testing_support::Shown::Beep);
    EXPECT_EQ(ui.shown[1].text, c.message);
    EXPECT_EQ(ui.shown[1].style, MsgStyle::Exclamation);
    EXPECT_EQ(caption(), shownCaption);
    EXPECT_EQ(page().txtsiName->text(), "Not stored");
    EXPECT_TRUE(page().txtsiInvoice->hasFocus());
    EXPECT_EQ(ReadBytes(book()), before);
  }
}

// Leaving the tab stores the invoice as Next would; entering it again shows it so.
TEST_F(InvoiceTab, EditsAreStoredWhenAnotherTabIsChosen) {
  enter(Numbered(2));
  typeInto(page().txtsiName, "Stored on leaving");
  typeLine(1, "5", "5");
  clickTab(Tab::Company);
  EXPECT_EQ(stored().at(0).CustomerName.trimmed(), "Stored on leaving");
  // 5 units at 5.00 make 25.00, raw 250000: the computed total is stored along with the typed
  // values.
  EXPECT_EQ(stored().at(0).Lines[0].LineTotal.raw(), 250000);
  clickTab(Tab::Invoices);
  EXPECT_EQ(page().txtsiName->text(), "Stored on leaving");
  EXPECT_EQ(total(1), "25.00");
  EXPECT_EQ(caption(), "Record  1/ 2");
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(InvoiceTab, NewStoresTheShownInvoiceAndAppendsExactlyOneBlankInvoice) {
  enter(Numbered(2));
  typeInto(page().txtsiName, "Stored first");
  typeLine(1, "2", "3");
  click(page().cmdNew);
  EXPECT_EQ(caption(), "Record  3/ 3");
  // The blank invoice is on disk as soon as New is clicked, before anything is typed into it.
  ASSERT_EQ(ReadBytes(book()).size(), 3u * 566);
  EXPECT_EQ(stored().at(0).CustomerName.trimmed(), "Stored first");
  EXPECT_EQ(stored().at(0).Lines[0].LineTotal.raw(), 60000);
  EXPECT_EQ(stored().at(2), InvoiceRecord{});
  EXPECT_EQ(page().txtsiInvoice->text(), "");
  EXPECT_EQ(page().txtsiName->text(), "");
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(units(n), "0");
    EXPECT_EQ(price(n), "0.00");
    EXPECT_EQ(total(n), "0.00");
  }
  EXPECT_EQ(page().txtsiTotal->text(), "0.00");
  EXPECT_TRUE(page().txtsiInvoice->hasFocus());

  // Close must fill the record that New already appended. Appending again would leave a blank
  // invoice between INV-2 and INV-3.
  typeInto(page().txtsiInvoice, "INV-3");
  click(page().cmdClose);
  EXPECT_EQ(Numbers(stored()), (std::vector<std::string>{"INV-1", "INV-2", "INV-3"}));
}

// The position stays the same and the following invoice moves into it: deleting 3 of 5 shows INV-4
// as 3 of 4. Deleting the last one has no follower, so the position drops from 5 to 4.
TEST_F(InvoiceTab, DeleteRemovesTheShownInvoiceAndShowsTheOneInItsPlace) {
  struct Case {
    int shown;
    const char* caption;
    const char* nowShown;
    std::vector<std::string> left;
  } const cases[] = {
      {3, "Record  3/ 4", "INV-4", {"INV-1", "INV-2", "INV-4", "INV-5"}},
      {5, "Record  4/ 4", "INV-4", {"INV-1", "INV-2", "INV-3", "INV-4"}},
      {1, "Record  1/ 4", "INV-2", {"INV-2", "INV-3", "INV-4", "INV-5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    enter(Numbered(5));
    for (int i = 1; i < c.shown; ++i) click(page().cmdNext);
    // An edit to the doomed invoice must not end up in the one that takes its place.
    typeInto(page().txtsiName, "Dropped with it");
    ui.clearShown();
    ui.answers = {Answer::Yes};
    click(page().cmdDelete);
    EXPECT_EQ(ui.messages(), QStringList{"Delete This Record?"});
    EXPECT_EQ(ui.shown.front().style, MsgStyle::YesNo);
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(page().txtsiInvoice->text(), c.nowShown);
    EXPECT_EQ(Numbers(stored()), c.left);
    EXPECT_FALSE(std::filesystem::exists(dir.file("File.TMP")));
    // The record count held in the program has to follow the file from 5 to 4, since the caption
    // and the end-of-file check depend on how many invoices there are.
    EXPECT_EQ(state().InvoiceLastRecord, 4);
  }
}

TEST_F(InvoiceTab, AnsweringNoToDeleteChangesNothing) {
  enter(Numbered(3));
  // Moving off the first record shows that a refused delete also keeps the position, not merely
  // that it shows record 1.
  click(page().cmdNext);
  typeInto(page().txtsiName, "Kept on screen");
  const auto before = ReadBytes(book());
  click(page().cmdDelete);  // the scripted answer is No
  EXPECT_EQ(ui.messages(), QStringList{"Delete This Record?"});
  EXPECT_EQ(ReadBytes(book()), before);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(page().txtsiName->text(), "Kept on screen");
}

TEST_F(InvoiceTab, AStaleFileTmpAddsNothingAndIsGoneAfterADelete) {
  // The leftover lies under the name the delete must leave unused afterwards. If the rewrite
  // appended to it, STALE-1 and STALE-2 would turn up in the book.
  testing_support::WriteInvoiceFile(dir.file("File.TMP"), {Invoice("STALE-1"), Invoice("STALE-2")});
  enter(Numbered(3));
  ui.answers = {Answer::Yes};
  click(page().cmdDelete);
  EXPECT_EQ(Numbers(stored()), (std::vector<std::string>{"INV-2", "INV-3"}));
  EXPECT_FALSE(std::filesystem::exists(dir.file("File.TMP")));
  EXPECT_EQ(caption(), "Record  1/ 2");
}

TEST_F(InvoiceTab, AnEmptyBookShowsOneBlankInvoiceAndThenHoldsIt) {
  enter({});
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(page().txtsiInvoice->text(), "");
  EXPECT_EQ(units(1), "0");
  EXPECT_EQ(price(1), "0.00");
  EXPECT_EQ(page().txtsiSubtotal->text(), "0.00");
  // Merely showing an empty book has already written one whole blank record.
  const std::vector<unsigned char> blank = ReadBytes(book());
  ASSERT_EQ(blank.size(), 566u);
  EXPECT_EQ(stored().at(0), InvoiceRecord{});

  // Deleting the only invoice ends the same way: one blank invoice.
  typeInto(page().txtsiInvoice, "Typed");
  // New stores "Typed" as record 1 and appends a blank record 2, and Previous goes back to the
  // first. One delete then leaves the blank invoice, and the second delete removes the only record
  // there is.
  click(page().cmdNew);
  click(page().cmdPrevious);
  ui.answers = {Answer::Yes};
  click(page().cmdDelete);
  // The answer is scripted again for the second question, as an unscripted delete is answered No.
  ui.answers = {Answer::Yes};
  click(page().cmdDelete);
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(ReadBytes(book()), blank);
}

TEST_F(InvoiceTab, CloseStoresClosesTheBookAndShowsTheTitleTab) {
  enter(Numbered(2));
  // Counted while the book is open, so the drop by one after Close is the book's own file.
  const std::size_t before = state().Files.openCount();
  typeInto(page().txtsiName, "Closed with this");
  click(page().cmdClose);
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_EQ(stored().at(0).CustomerName.trimmed(), "Closed with this");
  EXPECT_EQ(state().Files.openCount(), before - 1);
  EXPECT_FALSE(state().Files.isOpen(state().FileNumber));
  EXPECT_EQ(page().txtsiName->text(), "Closed with this");  // the fields keep their texts
  EXPECT_EQ(caption(), "Record  1/ 2");                      // and the caption stays
}

// A value that cannot be stored: the user's text stays, the field is named and gets the
// focus back, nothing is written and nothing moves, whichever button stored.
TEST_F(InvoiceTab, AFieldThatCannotBeStoredStopsTheButtonAndNamesTheField) {
  enter(Numbered(2));
  // One snapshot serves all 24 rounds, since no combination of field and button may change the
  // book.
  const auto before = ReadBytes(book());
  struct Case {
    QLineEdit* field;
    const char* text;
    const char* shown;  // after leaving the field: prices get two decimals
    const char* message;
  } const cases[] = {
      {page().lineUnits[0], "99999", "99999", "Units, line 1: type a whole number from -32768 to 32767."},
      {page().lineUnits[1], "1E10", "1E10", "Units, line 2: type a whole number from -32768 to 32767."},
      {page().lineUnits[2], "1E400", "1E400", "Units, line 3: type a whole number from -32768 to 32767."},
      {page().linePrice[3], "1E15", "1E15", "Price, line 4: this amount is too large to be stored."},
      {page().linePrice[4], "-1E15", "-1E15", "Price, line 5: this amount is too large to be stored."},
      {page().linePrice[0], "12a", "12a", "Price, line 1: this is not an amount. Type a number such as 125.50."},
  };
  QPushButton* const buttons[] = {page().cmdNext, page().cmdNew, page().cmdClose, page().cmdPrevious};
  for (const Case& c : cases) {
    for (QPushButton* button : buttons) {
      SCOPED_TRACE(std::string(c.text) + " then " + button->objectName().toStdString());
      reenter();
      const bool previous = button == page().cmdPrevious;
      // From record 1, Previous would have no earlier invoice to go to, so the round starts on
      // record 2.
      if (previous) click(page().cmdNext);
      const QString shownCaption = caption();
      typeInto(page().txtsiName, "Not stored");
      typeInto(c.field, c.text);
      ui.clearShown();
      click(button);
      // Exactly one message, though the click both leaves the bad field and asks for storing.
      EXPECT_EQ(ui.messages(), QStringList{c.message});
      EXPECT_EQ(ui.shown.back().style, MsgStyle::Exclamation);
      EXPECT_TRUE(c.field->hasFocus());
      EXPECT_EQ(c.field->text(), c.shown);
      EXPECT_EQ(page().txtsiName->text(), "Not stored");
      EXPECT_EQ(window->currentTab(), Tab::Invoices);
      EXPECT_EQ(caption(), shownCaption);
      EXPECT_EQ(ReadBytes(book()), before);
    }
  }
  // Once fixed, the invoice is stored.
  reenter();
  typeInto(page().lineUnits[0], "99999");
  // The first Next is refused and stays on record 1, so the corrected 12 goes into the same
  // invoice.
  click(page().cmdNext);
  typeInto(page().lineUnits[0], "12");
  click(page().cmdNext);
  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_EQ(stored().at(0).Lines[0].Units, 12);
}

// Amounts longer than their fields can be typed are shown whole and stored unchanged.
TEST_F(InvoiceTab, LongUnitsAndPricesAreShownWholeAndStoredUnchanged) {
  InvoiceRecord first = Invoice("1", "", {{-10000, 123456789015000, 5000}, {-32768, -99999999990000, 0}});
  // Matches the sum of the line totals, 5000 + 0, so the subtotal recomputed for the screen equals
  // the stored one. The line totals themselves are not units times price, and must still come back
  // unchanged.
  first.Subtotal = money::Currency::fromRaw(5000);
  enter({first, Invoice("2")});
  const auto before = ReadBytes(book());
  EXPECT_EQ(units(1), "-10000");
  EXPECT_EQ(price(1), "12345678901.50");
  EXPECT_EQ(units(2), "-32768");
  EXPECT_EQ(price(2), "-9999999999.00");
  // Next stores from the fields, so a value cut to the typing limit on display would change the
  // bytes compared below.
  click(page().cmdNext);
  click(page().cmdPrevious);
  EXPECT_EQ(ReadBytes(book()), before);

  // Typing is still limited.
  typeInto(page().lineUnits[0], "123456");
  EXPECT_EQ(units(1), "12345");
  // Typing stops at 5 characters for units and 10 for prices, though the values shown above have
  // up to 6 and 14.
  typeInto(page().linePrice[0], "12345678901");
  EXPECT_EQ(price(1), "1234567890");
}

// The book was replaced while open: the delete is refused, nothing changes.
TEST_F(InvoiceTab, ADeleteThatCannotRewriteTheBookSaysSoAndChangesNothing) {
  enter(Numbered(3));
  // The program still has the moved file open, while the book's path now leads to a different file
  // with two invoices. The delete must harm neither.
  std::filesystem::rename(book(), dir.file("moved.iv"));
  testing_support::WriteInvoiceFile(book(), Numbered(2));
  const auto before = ReadBytes(book());
  ui.answers = {Answer::Yes};
  click(page().cmdDelete);
  EXPECT_EQ(ui.messages(), QStringList({"Delete This Record?", "Path/File Access Error"}));
  EXPECT_EQ(ui.shown.back().style, MsgStyle::Critical);
  EXPECT_EQ(ReadBytes(book()), before);
  EXPECT_EQ(testing_support::ReadInvoiceFile(dir.file("moved.iv")).size(), 3u);
  // The position and count still describe the three invoices that were opened, not the two in the
  // replacement.
  EXPECT_EQ(caption(), "Record  1/ 3");
  EXPECT_EQ(page().txtsiInvoice->text(), "INV-1");
}

}  // namespace

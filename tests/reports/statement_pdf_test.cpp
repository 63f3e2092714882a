// Statements printed through the program's real printing into PDF files, read back with
// pdftotext as a reader of the file sees them.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ledger/ledger_page.h"
#include "reports/month_end.h"
#include "reports_fixture.h"
#include "support/pdf_text.h"
#include "window/frm_ar.h"

namespace {

using report_testing::Account;
using report_testing::ReportsWindow;
using testing_support::PdfWord;

// The page as a reader sees it: its lines as pdftotext -layout lays them out, each run of
// blanks shown as one, empty lines left out.
QStringList NonBlankLinesOfText(const std::string& pdf) {
  // Static, so the pattern is compiled once and shared by later calls.
  static const QRegularExpression blanks(QStringLiteral(" +"));
  QStringList lines = testing_support::PdfToText(pdf, {QStringLiteral("-layout")}).split(QLatin1Char('\n'));
  // trimmed() counts a form feed as white space, so the page break pdftotext puts before a new
  // page's first line goes too, and that line compares like the others.
  for (QString& line : lines) line = line.replace(blanks, QStringLiteral(" ")).trimmed();
  // Done after trimming, so that lines made up of blanks are dropped along with the empty ones.
  lines.removeAll(QString());
  lines.removeAll(QStringLiteral("\f"));
  return lines;
}

// The words of page `page` on the line whose first word is `first`, left to right.
std::vector<PdfWord> LineOfWords(const std::vector<PdfWord>& words, const QString& first, int page = 1) {
  // Takes the height of the first word on the page that equals `first`, wherever it stands in its
  // line. If there is none, top stays -1, no word on the page lies within one point of it, and the
  // result is empty.
  double top = -1;
  for (const PdfWord& w : words)
    if (w.page == page && w.text == first && top < 0) top = w.top;
  std::vector<PdfWord> line;
  for (const PdfWord& w : words)
    if (w.page == page && std::abs(w.top - top) < 1) line.push_back(w);
  // The words are sorted because callers index them by column and RightOf takes the leftmost
  // match.
  std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
  return line;
}

// Returns the right edge of the leftmost word equal to `text`. A missing word is recorded as a
// failure and gives -1, so the calling test carries on and reports its other columns too.
double RightOf(const std::vector<PdfWord>& line, const QString& text) {
  for (const PdfWord& w : line)
    if (w.text == text) return w.right;
  ADD_FAILURE() << "no word " << text.toStdString();
  return -1;
}

// Adds to the window fixture a known starting point, account 2 on the ledger tab, and one PDF path
// in the test's own directory. Tests call showAccount2() when the statement should take the shown
// account without asking for its number.
class StatementPdf : public ReportsWindow {
 protected:
  // Account 2 shown on AR Ledger.
  void showAccount2() {
    openCompany(report_testing::ThreeAccounts());
    clickTab(kit::Tab::Ledger);
    // The ledger opens on its first account, so one step forward reaches the second.
    click(window->ledgerPage->cmdarNext);
    // A failed ASSERT in a helper returns from the helper alone; the calling test would still go
    // on.
    ASSERT_EQ(window->ledgerPage->txtarlName->text(), "Elm Street Cafe");
  }
  std::string pdf() const { return dir.file("statement.pdf"); }
};

TEST_F(StatementPdf, TheShownAccountsStatementReadsBackLineByLineWithItsAmountsRightAligned) {
  showAccount2();
  printInto(pdf());
  ui.inputs = {"3/31/2026"};
  ui.clearShown();
  chooseFromReportsMenu(window->mnuCustomerStatement);

  // One question, the date, proposing today; then the print dialog; nothing else.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].kind, testing_support::Shown::Input);
  EXPECT_EQ(ui.shown[0].text, "Statement date:");
  // The proposal is written in the en_US short form whatever the machine's own locale is, matching
  // the window's money locale.
  EXPECT_EQ(ui.proposals, QStringList{QLocale(QStringLiteral("en_US")).toString(QDate::currentDate(), "M/d/yy")});
  EXPECT_EQ(ui.shown[1].kind, testing_support::Shown::PrintDialog);
  EXPECT_EQ(ui.shown[1].text, "Statement 2");

  // The amount due is 450.00 + 189.00 - 300.00 = 339.00, without the 150.00 brought forward. The
  // check is set against the oldest invoice, leaving 150.00 of it at 80 days, in 61–90; the
  // February invoice is 39 days old, in 31–60.
  const QStringList page = {
      "Quillmere Provisions Co. Statement",
      "41 Quarry Lane Statement date: 3/31/26",
      "Montpelier, VT 05602 Account number: 2",
      "Elm Street Cafe",
      "220 Elm Street",
      "Burlington, VT 05401",
      "Balance forward (for your information, not part of the amount due): $150.00",
      "Date Description Charges Payments Balance",
      "01/10/2026 Invoice 1031 $450.00 $450.00",
      "02/20/2026 Invoice 1040 $189.00 $639.00",
      "03/05/2026 Check 2291 $300.00 $339.00",
      "Amount due $339.00",
      "Aging of the amount due",
      "Current 31–60 Days 61–90 Days Over 90 Days Undated",
      "$0.00 $189.00 $150.00 $0.00 $0.00",
      "Please return this part with your payment.",
      "Elm Street Cafe Account number: 2",
      "Amount due: $339.00 Amount enclosed: ________________",
  };
  EXPECT_EQ(NonBlankLinesOfText(pdf()), page);

  // Each amount ends where its column's heading ends.
  const std::vector<PdfWord> words = testing_support::PdfWords(pdf());
  // The match is case-sensitive, so this finds the table's heading and not the "date:" of the
  // statement date above it.
  const std::vector<PdfWord> headings = LineOfWords(words, "Date");
  const double charges = RightOf(headings, "Charges"), payments = RightOf(headings, "Payments"),
               balance = RightOf(headings, "Balance");
  // $450.00 stands twice on this line, as charge and as balance; the leftmost one, the charge, is
  // measured.
  EXPECT_NEAR(RightOf(LineOfWords(words, "01/10/2026"), "$450.00"), charges, 0.5);
  EXPECT_NEAR(RightOf(LineOfWords(words, "02/20/2026"), "$189.00"), charges, 0.5);
  EXPECT_NEAR(RightOf(LineOfWords(words, "03/05/2026"), "$300.00"), payments, 0.5);
  EXPECT_NEAR(RightOf(LineOfWords(words, "03/05/2026"), "$339.00"), balance, 0.5);
  // "Amount" also begins a line of the payment slip; the first in the page's word order is the
  // total under the table.
  EXPECT_NEAR(RightOf(LineOfWords(words, "Amount"), "$339.00"), balance, 0.5);
}

TEST_F(StatementPdf, EveryWordLiesAtLeastFifteenMillimetresInsideThePageAndEveryFontIsEmbedded) {
  showAccount2();
  printInto(pdf());
  ui.inputs = {"3/31/2026"};
  chooseFromReportsMenu(window->mnuCustomerStatement);

  const testing_support::PdfPageSize size = testing_support::PdfFirstPageSize(pdf());
  // Confirms that a plausible page size was read, since the right and bottom limits below are
  // worked out from it.
  ASSERT_GT(size.width, 500);
  // 15 mm is about 42.5 points at 72 to the inch, so words may begin from about 42.0.
  const double margin = 15 / 25.4 * 72 - 0.5;  // points, less rounding
  const std::vector<PdfWord> words = testing_support::PdfWords(pdf());
  // Without a minimum, a page that printed almost nothing would pass the loop below.
  ASSERT_GT(words.size(), 40u);
  for (const PdfWord& w : words) {
    EXPECT_GE(w.left, margin) << w.text.toStdString();
    EXPECT_GE(w.top, margin) << w.text.toStdString();
    EXPECT_LE(w.right, size.width - margin) << w.text.toStdString();
    EXPECT_LE(w.bottom, size.height - margin) << w.text.toStdString();
  }
  const std::vector<testing_support::PdfFont> fonts = testing_support::PdfFonts(pdf());
  // An empty font list would likewise let the embedding check pass without checking anything.
  ASSERT_FALSE(fonts.empty());
  for (const testing_support::PdfFont& font : fonts) EXPECT_TRUE(font.embedded) << font.name.toStdString();
}

TEST_F(StatementPdf, TextsTooWideForTheirColumnAreCutWithAnEllipsisAndAThirtyCharacterNameIsWhole) {
  // W is among the widest letters, so thirty of them test the widest name the statement has to
  // hold and overflow the description column as well.
  const QString name(30, QLatin1Char('W'));
  const std::string wide(30, 'W');
  openCompany({Account(name.toStdString(), {{"03/20/2026", wide, 2500}, {"a date far too long!", "Note", 100}})});
  printInto(pdf());
  // The ledger tab has not been chosen here, so the account number is asked for after the date.
  ui.inputs = {"3/31/2026", "1"};
  chooseFromReportsMenu(window->mnuCustomerStatement);
  ASSERT_EQ(ui.messages(), QStringList());

  const std::vector<PdfWord> words = testing_support::PdfWords(pdf());
  const std::vector<PdfWord> headings = LineOfWords(words, "Date");
  double chargesLeft = 0;
  for (const PdfWord& w : headings)
    if (w.text == "Charges") chargesLeft = w.left;
  // The description is cut before the charges' column, and says so.
  const std::vector<PdfWord> line = LineOfWords(words, "03/20/2026");
  // The cut description has no blanks and therefore counts as one word; this also guards the index
  // 1 used below.
  ASSERT_EQ(line.size(), 4u);  // date, description, charge, balance
  EXPECT_TRUE(line[1].text.endsWith(QChar(0x2026))) << line[1].text.toStdString();
  // With the ellipsis taken off, what remains must be the beginning of the original text, so
  // nothing was altered or dropped from its middle.
  EXPECT_TRUE(QString::fromStdString(wide).startsWith(line[1].text.chopped(1)));
  EXPECT_LT(line[1].right, chargesLeft);
  // So is a date wider than the date column.
  const QStringList lines = NonBlankLinesOfText(pdf());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
    // The start of the date and the ellipsis must be there and its end must not, which leaves the
    // exact place of the cut to the font's widths.
    return l.startsWith("a date far") && l.contains(QChar(0x2026)) && !l.contains("too long!");
  })) << lines.join('\n').toStdString();
  // The name stands whole at the head and on the slip.
  EXPECT_EQ(lines.filter(QRegularExpression("^" + name + "( |$)")).size(), 2) << lines.join('\n').toStdString();
}

TEST_F(StatementPdf, FromAnotherTabTheAccountIsAskedForUntilItNamesOne) {
  openCompany(report_testing::ThreeAccounts());
  clickTab(kit::Tab::Schedule);
  printInto(pdf());
  // The answers cover a word, a number one past the last account, zero, and a good number with
  // blanks round it, which is accepted.
  ui.inputs = {"3/31/2026", "two", "4", "0", " 3 "};
  ui.clearShown();
  chooseFromReportsMenu(window->mnuCustomerStatement);

  EXPECT_EQ(ui.messages(), (QStringList{"\"two\" is not an account number. Type a number from 1 to 3.",
                                        "There is no account 4: the ledger's accounts are numbered 1 to 3.",
                                        "There is no account 0: the ledger's accounts are numbered 1 to 3."}));
  // Each question proposes what was typed before, to be mended.
  EXPECT_EQ(ui.proposals.mid(1), (QStringList{"1", "two", "4", "0"}));
  // Every answer was used, so the question was repeated exactly until " 3 " was accepted.
  EXPECT_TRUE(ui.inputs.empty());
  const QStringList lines = NonBlankLinesOfText(pdf());
  // Keeps the two lookups below within the list.
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[2], "Montpelier, VT 05602 Account number: 3");
  EXPECT_EQ(lines[3], "Northfield Grocers");

  // The next statement proposes the account stated last.
  ui.inputs = {"3/31/2026"};
  ui.proposals.clear();
  // The date is the one answer queued, so the account question is left unanswered and cancels the
  // statement, but its proposal has been recorded by then.
  chooseFromReportsMenu(window->mnuCustomerStatement);
  EXPECT_EQ(ui.proposals.mid(1), QStringList{"3"});
}

TEST_F(StatementPdf, ADateThatDoesNotReadIsSaidOnceAndAskedAgain) {
  showAccount2();
  printInto(pdf());
  // The first date puts the day before the month, which en_US does not read since there is no
  // month 31. The second is an empty text that was confirmed, which is an error to explain, unlike
  // a cancelled question.
  ui.inputs = {"31/03/2026", "", "3/31/26"};
  ui.clearShown();
  chooseFromReportsMenu(window->mnuCustomerStatement);
  const QString today = QLocale(QStringLiteral("en_US")).toString(QDate::currentDate(), "M/d/yy");
  EXPECT_EQ(ui.messages(), (QStringList{QString("\"31/03/2026\" is not a date. Type a date such as %1.").arg(today),
                                        QString("No date was typed. Type a date such as %1.").arg(today)}));
  // After the empty answer the question proposes the empty text, not today's date again.
  EXPECT_EQ(ui.proposals, (QStringList{today, "31/03/2026", ""}));
  // value(1) gives an empty string when the line is missing, so a missing page fails the
  // comparison instead of indexing past the end.
  EXPECT_EQ(NonBlankLinesOfText(pdf()).value(1), "41 Quarry Lane Statement date: 3/31/26");
}

TEST_F(StatementPdf, ACancelledQuestionOrPrintDialogPrintsNothingAndSaysNothing) {
  showAccount2();
  // Kept to compare at the end, after all three cancellations.
  const std::vector<unsigned char> ledger = testing_support::ReadBytes(dir.file("customers.arl"));
  printInto(pdf());
  // The date question cancelled.
  ui.clearShown();
  // No answer is queued, which the test's ui treats as cancelling the question.
  chooseFromReportsMenu(window->mnuCustomerStatement);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, testing_support::Shown::Input);
  // The account question cancelled.
  clickTab(kit::Tab::Journal);
  ui.inputs = {"3/31/2026"};
  ui.clearShown();
  chooseFromReportsMenu(window->mnuCustomerStatement);
  // Both questions were shown, so it was the second that ended the command, with no print dialog
  // after it.
  EXPECT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.messages(), QStringList());
  // The print dialog cancelled.
  ui.printingUi = nullptr;
  // The cancel is set on ui, so printing has to go back to it first; the PDF printer set up by the
  // fixture would not see it.
  ui.cancelPrintDialog = true;
  // The Journal tab is still in front, so an account number is needed to get as far as the print
  // dialog.
  ui.inputs = {"3/31/2026", "2"};
  ui.clearShown();
  chooseFromReportsMenu(window->mnuCustomerStatement);
  EXPECT_EQ(ui.shown.back().kind, testing_support::Shown::PrintDialog);
  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_TRUE(ui.printedPdf.isEmpty());

  EXPECT_FALSE(std::filesystem::exists(pdf()));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("customers.arl")), ledger);
}

TEST_F(StatementPdf, AStatementChangesNoBookAndLeavesTheWindowsFilesAsTheyWere) {
  showAccount2();
  const std::vector<unsigned char> ledger = testing_support::ReadBytes(dir.file("customers.arl"));
  const std::int16_t fileNumber = state().FileNumber;
  const std::size_t open = state().Files.openCount();
  // Counted once the books are open, so their own descriptors belong to the starting figure and
  // any increase comes from the reports.
  const int descriptors = testing_support::OpenDescriptorCount();
  printInto(pdf());
  // One date per command is enough: account 2 is on the ledger tab, and the other two commands
  // cover the whole ledger.
  for (QAction* command : {window->mnuCustomerStatement, window->mnuAllStatements, window->mnuAgedReceivables}) {
    ui.inputs = {"3/31/2026"};
    chooseFromReportsMenu(command);
    // An aged list left open would keep the keyboard. It is closed and the main window made active
    // again, so that the next Alt+O reaches the menu.
    if (reports::AgedListWindow* list = window->monthEnd->agedListWindow()) {
      list->close();
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
  }
  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_EQ(testing_support::ReadBytes(dir.file("customers.arl")), ledger);
  EXPECT_EQ(state().FileNumber, fileNumber);
  // Going through every account for the batch must not move the ledger from the account it shows.
  EXPECT_EQ(state().LedgerCurrentRecord, 2);
  EXPECT_EQ(state().Files.openCount(), open);
  EXPECT_EQ(testing_support::OpenDescriptorCount(), descriptors);
  EXPECT_EQ(window->ledgerPage->txtarlName->text(), "Elm Street Cafe");
}

TEST_F(StatementPdf, AChargeBeingTypedIsStoredByLeavingItsFieldBeforeTheStatementIsRead) {
  showAccount2();
  // Index 3 is the fourth line, the first one free after Elm Street Cafe's three entries.
  typeInto(window->ledgerPage->txtarlDebit[3], "25");
  printInto(pdf());
  ui.inputs = {"3/31/2026"};
  chooseFromReportsMenu(window->mnuCustomerStatement);
  const QStringList lines = NonBlankLinesOfText(pdf());
  // The new line has neither date nor description, so its text is just the charge and the balance,
  // 339.00 + 25.00 = 364.00.
  EXPECT_TRUE(lines.contains("$25.00 $364.00")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("Amount due $364.00"));
}

TEST_F(StatementPdf, APdfThatCannotBeWrittenWholeIsSaidOnceAndLeavesTheEarlierFile) {
  showAccount2();
  const std::vector<unsigned char> earlier = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
  // Written before the disk is limited, so the earlier file is complete and any change to it comes
  // from the failed print.
  testing_support::WriteBytes(pdf(), earlier);
  printing.setSysCalls(sys);
  // Leaves too little room for the whole PDF, so writing fails partway instead of at the start.
  sys.diskSpace(2000);
  printInto(pdf());
  ui.inputs = {"3/31/2026"};
  chooseFromReportsMenu(window->mnuCustomerStatement);
  EXPECT_EQ(ui.messages(),
            QStringList{"Printer Error: the statement was not printed, and no part of it was sent or saved."});
  EXPECT_EQ(testing_support::ReadBytes(pdf()), earlier);
  // Counting the directory's entries catches a partly written temporary file, which would make
  // six.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 5u);  // company, the three books and the earlier PDF
}

}  // namespace

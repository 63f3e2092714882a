// Every control of every tab is in place under its name, with its caption, its input
// limit, an accessible name that tells it apart on its tab, and labels with buddies.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include "company/company_page.h"
#include "invoices/invoice_page.h"
#include "kit/grid.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::WindowTest;

// Searching below one page, and not the whole window, makes a control that sits on the wrong tab
// count as missing. The tab number is the page's index in SSTab1.
QWidget* Page(window::frmAR& window, int tab) { return window.SSTab1->widget(tab); }

// Says on which tab a text field must be found, under which object name, and how many characters
// can be typed into it.
struct FieldCase {
  int tab;
  // Not owned: the text must outlive the case. Literals do so by themselves, while generated names
  // need the static list in the test below.
  const char* name;
  int maxLength;  // 0: no limit
};

// Two passes over the same cases. The first runs before any book is open and expects each field to
// exist and be empty; the second runs after openBooks, when the tabs are enabled, and types into
// the fields that have a limit.
TEST_F(WindowTest, TextFieldsExistWithTheirInputLimits) {
  std::vector<FieldCase> cases = {
      {Tab::Invoices, "txtsiInvoice", 20}, {Tab::Invoices, "txtsiDate", 20}, {Tab::Invoices, "txtsiName", 30},
      {Tab::Invoices, "txtsiAddress", 40}, {Tab::Invoices, "txtsiCity", 30}, {Tab::Invoices, "txtsiState", 2},
      {Tab::Invoices, "txtsiZip", 10},     {Tab::Invoices, "txtsiSubtotal", 0}, {Tab::Invoices, "txtsiTax", 0},
      {Tab::Invoices, "txtsiTotal", 0},    {Tab::Invoices, "txtsipercentTax", 0}, {Tab::Invoices, "txtCompany", 0},
      {Tab::Invoices, "txtAddress", 0},    {Tab::Invoices, "txtCity", 0},   {Tab::Invoices, "txtState", 0},
      {Tab::Invoices, "txtZip", 0},        {Tab::Ledger, "txtarlName", 0},  {Tab::Ledger, "txtarlAddress", 0},
      {Tab::Ledger, "txtarlCity", 0},      {Tab::Ledger, "txtarlState", 0}, {Tab::Ledger, "txtarlZip", 0},
      {Tab::Ledger, "txtarlBalanceForward", 0}, {Tab::Ledger, "txtTotalDue", 0},
      {Tab::Journal, "txtAccountToPost", 0}, {Tab::Journal, "txtAmountToPost", 0},
      {Tab::Receipts, "txtcrDate", 0},     {Tab::Receipts, "txtcrAccountCredited", 0},
      {Tab::Receipts, "txtcrInvoiceNumber", 0}, {Tab::Receipts, "txtcrArCredit", 0},
      {Tab::Receipts, "txtcrCashDebit", 0}, {Tab::Receipts, "txtNametoPostCR", 0},
      {Tab::Receipts, "txtAmountToPostCR", 0}, {Tab::Company, "txtCompanyName", 60},
      {Tab::Company, "txtCompanyAddress", 0}, {Tab::Company, "txtCompanyCity", 0},
      {Tab::Company, "txtCompanyState", 0}, {Tab::Company, "txtCompanyZip", 0},
  };
  const std::pair<const char*, int> invoiceLines[] = {
      {"txtsiDate", 20}, {"txtsiDesc", 40}, {"txtsiUnit", 5}, {"txtsiPrice", 10}, {"txtsiTotal", 0}};
  static std::vector<std::string> names;  // keeps the generated names alive for the cases
  // The list is static, so a repeated run in the same process would otherwise start with the names
  // of the previous run and outgrow the reserved space.
  names.clear();
  // The cases keep pointers into these strings, and a reallocation could leave them dangling,
  // because a short string stores its characters inside the object. The loops add 5 * (5 + 5) = 50
  // names, which fits in 60; raise this number before adding enough stems to pass it.
  names.reserve(60);
  // Builds the names of the five numbered lines, such as txtsiDate1 to txtsiDate5. The unnumbered
  // txtsiDate and txtsiTotal in the table above are separate fields with limits of their own.
  for (int n = 1; n <= 5; ++n) {
    for (const auto& [stem, limit] : invoiceLines) {
      names.push_back(stem + std::to_string(n));
      cases.push_back({Tab::Invoices, names.back().c_str(), limit});
    }
    for (const char* stem : {"txtarlDate", "txtarlDesc", "txtarlDebit", "txtarlCredit", "txtarlBalance"}) {
      names.push_back(stem + std::to_string(n));
      cases.push_back({Tab::Ledger, names.back().c_str(), 0});
    }
  }
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* field = Page(*window, c.tab)->findChild<QLineEdit*>(c.name);
    // An assertion that ends the test, because the next line and the second pass both use the
    // pointer.
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().isEmpty());
  }
  openBooks();
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.maxLength == 0) continue;
    window->selectTab(c.tab);
    auto* field = Page(*window, c.tab)->findChild<QLineEdit*>(c.name);
    // Starts from an empty field, so that the length measured below comes from the typed
    // characters alone.
    field->clear();
    // The limit is on typing: one character more than the limit is not taken.
    focusOn(field);
    // For txtsiState, with a limit of 2, three characters are typed and two must remain. A field
    // with a lower limit or none at all fails as well.
    QTest::keyClicks(field, QString(c.maxLength + 1, QLatin1Char('7')));
    EXPECT_EQ(field->text().size(), c.maxLength);
    field->clear();
  }
}

// Used for both buttons and labels. The caption is the raw text, in which "&" marks the letter
// that works with Alt, so "Ne&xt" answers to Alt+X.
struct CaptionCase {
  int tab;
  const char* name;
  const char* caption;
};

TEST_F(WindowTest, ButtonsAndLabelsCarryTheirCaptions) {
  const CaptionCase buttons[] = {
      {Tab::Ledger, "cmdarPrevious", "&Previous"}, {Tab::Ledger, "cmdarNew", "&New"},
      {Tab::Ledger, "cmdarNext", "Ne&xt"},         {Tab::Ledger, "cmdarPrint", "P&rint"},
      {Tab::Ledger, "cmdarDelete", "&Delete"},     {Tab::Ledger, "cmdarClose", "&Close"},
      {Tab::Invoices, "cmdPrevious", "&Previous"}, {Tab::Invoices, "cmdNew", "&New"},
      {Tab::Invoices, "cmdNext", "Ne&xt"},         {Tab::Invoices, "cmdClose", "&Close"},
      {Tab::Invoices, "cmdPrint", "P&rint"},       {Tab::Invoices, "cmdDelete", "&Delete"},
      {Tab::Invoices, "cmdHTML", "&HTML"},          {Tab::Journal, "cmdPost", "&Post"},
      {Tab::Receipts, "cmdPreciouscr", "&Previous"}, {Tab::Receipts, "cmdNextAccount", "&Next Account"},
      {Tab::Receipts, "cmdNewcr", "Ne&w"},         {Tab::Receipts, "cmdDeletecr", "&Delete"},
      {Tab::Receipts, "cmdQuitCR", "&Quit"},        {Tab::Receipts, "cmdDisplay", "D&isplay File"},
      {Tab::Receipts, "cmdEnd", "&End Display"},   {Tab::Receipts, "cmdPostCR", "Po&st"},
      {Tab::Company, "cmdSave", "&Save"},
  };
  for (const CaptionCase& c : buttons) {
    SCOPED_TRACE(c.name);
    // Looked up by the base class, so any kind of Qt button is accepted as long as its name and
    // caption are right.
    auto* button = Page(*window, c.tab)->findChild<QAbstractButton*>(c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), c.caption);
  }
  const CaptionCase labels[] = {
      {Tab::Ledger, "Label29", "Name"},       {Tab::Ledger, "Label30", "Address"},
      {Tab::Ledger, "Label31", "City,State,Zip"}, {Tab::Ledger, "Label32", "Date"},
      {Tab::Ledger, "Label33", "Description"}, {Tab::Ledger, "Label34", "Charges"},
      {Tab::Ledger, "Label35", "Payments"},   {Tab::Ledger, "Label36", "Balance"},
      {Tab::Ledger, "Label37", "Total  Due"}, {Tab::Invoices, "Label14", "Invoice Number"},
      {Tab::Invoices, "Label15", "Invoice Date"}, {Tab::Invoices, "Label11", "Customer Name"},
      {Tab::Invoices, "Label12", "Address"},  {Tab::Invoices, "Label13", "City, State, Zip Code"},
      {Tab::Invoices, "Label6", "Date"},      {Tab::Invoices, "Label7", "Description"},
      {Tab::Invoices, "Label8", "Units"},     {Tab::Invoices, "Label9", "Price"},
      {Tab::Invoices, "Label10", "Total"},    {Tab::Invoices, "Label16", "Subtotal"},
      {Tab::Invoices, "Label17", "Sales Tax"}, {Tab::Invoices, "Label18", "Total"},
      {Tab::Invoices, "Label19", "Sales &Tax Percent"}, {Tab::Journal, "Label20", "Account Name"},
      {Tab::Journal, "Label21", "Amount to be posted"}, {Tab::Receipts, "Label24", "Date"},
      {Tab::Receipts, "Label25", "Account Name"}, {Tab::Receipts, "Label26", "Invoice Number"},
      {Tab::Receipts, "Label27", "Amount Credited to Account"}, {Tab::Receipts, "Label28", "Amount Debited to Cash"},
      {Tab::Receipts, "Label22", "Account Name"}, {Tab::Receipts, "Label23", "Amount"},
      {Tab::Company, "Label1", "Name"},       {Tab::Company, "Label2", "Address"},
      {Tab::Company, "Label3", "City"},       {Tab::Company, "Label4", "State"},
      {Tab::Company, "Label5", "Zip Code"},
  };
  for (const CaptionCase& c : labels) {
    SCOPED_TRACE(c.name);
    auto* label = Page(*window, c.tab)->findChild<QLabel*>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.caption);
    // Qt hands a label's shortcut to its buddy. Without one, the "&" in "Sales &Tax Percent" would
    // not lead to a field.
    EXPECT_NE(label->buddy(), nullptr);
  }
  auto* frame = Page(*window, Tab::Invoices)->findChild<QGroupBox*>("Frame1");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), "&Sales Tax");
  // The two choices are searched for inside the frame, so they must be its descendants and not
  // just placed over it.
  EXPECT_EQ(frame->findChild<QRadioButton*>("optYes")->text(), "Yes");
  EXPECT_EQ(frame->findChild<QRadioButton*>("optNo")->text(), "No");
}

TEST_F(WindowTest, GridsHaveTheirNominalRowsAndColumns) {
  // Each entry gives the tab, the object name, the rows and the columns, in that order.
  const std::tuple<int, const char*, int, int> grids[] = {
      {Tab::Journal, "grdTable", 750, 8}, {Tab::Receipts, "MSFlexGrid1", 100, 7}, {Tab::Schedule, "grdTable2", 750, 3}};
  for (const auto& [tab, name, rows, cols] : grids) {
    auto* grid = Page(*window, tab)->findChild<kit::Grid*>(name);
    ASSERT_NE(grid, nullptr) << name;
    EXPECT_EQ(grid->rows(), rows);
    EXPECT_EQ(grid->cols(), cols);
    EXPECT_FALSE(grid->accessibleName().isEmpty());
  }
}

// Captions such as "Date" may recur on different tabs, so the set of names starts empty for each
// tab; within one tab a second use fails. Fields are found by type and not from a list, so a newly
// added one is checked too.
TEST_F(WindowTest, EveryFieldHasAnAccessibleNameOfItsOwnOnItsTab) {
  for (int tab = 0; tab < window->SSTab1->count(); ++tab) {
    QSet<QString> seen;
    for (QLineEdit* field : Page(*window, tab)->findChildren<QLineEdit*>()) {
      const QString name = field->accessibleName();
      EXPECT_FALSE(name.isEmpty()) << field->objectName().toStdString();
      EXPECT_FALSE(seen.contains(name)) << "two fields called " << name.toStdString() << " on tab " << tab;
      seen.insert(name);
    }
  }
}

TEST_F(WindowTest, TheLetterheadIsBoldCourierOnTheButtonFace) {
  const QLineEdit* company = window->invoicePage->txtCompany;
  EXPECT_EQ(company->font().family(), "Courier");
  EXPECT_EQ(company->font().pointSize(), 12);
  EXPECT_TRUE(company->font().bold());
  // Base is the background of a text field and Button that of a button. With both the same colour,
  // the letterhead blends into the form and does not look like a box to type in.
  EXPECT_EQ(company->palette().color(QPalette::Base), company->palette().color(QPalette::Button));
}

// The first field of each list gets the focus directly, and each Tab press must then reach the
// next name. A control inserted between two of them in the tab order breaks the chain.
TEST_F(WindowTest, TheCompanyAndReceiptEntryFieldsFollowTheirTabOrder) {
  openBooks();
  clickTab(Tab::Company);
  const char* company[] = {"txtCompanyName", "txtCompanyAddress", "txtCompanyCity", "txtCompanyState",
                           "txtCompanyZip", "cmdSave"};
  focusOn(Page(*window, Tab::Company)->findChild<QWidget*>(company[0]));
  for (size_t i = 1; i < std::size(company); ++i) {
    // Qt passes over disabled widgets when Tab is pressed, so the button is enabled just before
    // the step that should land on it.
    if (std::string(company[i]) == "cmdSave") window->companyPage->cmdSave->setEnabled(true);
    pressTab();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), company[i]);
  }
  clickTab(Tab::Receipts);
  const char* receipts[] = {"txtcrDate", "txtcrAccountCredited", "txtcrInvoiceNumber", "txtcrArCredit",
                            "txtcrCashDebit", "cmdPreciouscr"};
  focusOn(Page(*window, Tab::Receipts)->findChild<QWidget*>(receipts[0]));
  for (size_t i = 1; i < std::size(receipts); ++i) {
    pressTab();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), receipts[i]);
  }
}

}  // namespace

// Amounts and counts stand to the right, as in an accounting program; every other text
// stays left.
TEST_F(WindowTest, AmountsAreAlignedRightAndTextsLeft) {
  // Names start so: the lines' units, prices and totals, the ledger's money columns.
  const QStringList numbers = {"txtsiUnit",      "txtsiPrice",          "txtsiTotal",  "txtsiSubtotal",
                               "txtsiTax",       "txtsipercentTax",     "txtarlDebit", "txtarlCredit",
                               "txtarlBalance",  "txtTotalDue",         "txtAmountToPost", "txtcrArCredit",
                               "txtcrCashDebit"};
  // Counting the matches guards the prefix list: a misspelled prefix would match nothing. The
  // expected sum is 40: 15 for units, prices and totals on five invoice lines, 4 for the invoice's
  // subtotal, tax, percentage and total, 15 for the ledger lines, 2 for balance forward and total
  // due, 1 on the journal tab and 3 on the receipts tab.
  int amounts = 0;
  for (int tab : {Tab::Ledger, Tab::Invoices, Tab::Journal, Tab::Receipts}) {
    for (QLineEdit* field : Page(*window, tab)->findChildren<QLineEdit*>()) {
      const QString name = field->objectName();
      // Matching by prefix lets one entry cover all numbered lines: txtsiTotal takes in
      // txtsiTotal1 to txtsiTotal5 as well as the invoice total.
      const bool amount = std::any_of(numbers.begin(), numbers.end(), [&](const QString& n) { return name.startsWith(n); });
      amounts += amount;
      // Checked in both directions, so a name or address field that is aligned right fails just as
      // an amount on the left does.
      EXPECT_EQ(bool(field->alignment() & Qt::AlignRight), amount) << name.toStdString();
    }
  }
  // txtarlBalance also starts txtarlBalanceForward; txtAmountToPost also txtAmountToPostCR.
  EXPECT_EQ(amounts, 5 * 3 + 4 + 5 * 3 + 2 + 1 + 3);
  // Asks the model for the alignment role, as a Qt view does when it draws a cell. If the model
  // held no usable value, the result would have no flags set and both the left and the right
  // checks would fail.
  const auto alignment = [](const kit::Grid* grid, int row, int col) {
    return grid->model()->data(grid->model()->index(row, col), Qt::TextAlignmentRole).value<Qt::Alignment>();
  };
  const kit::Grid* journal = Page(*window, Tab::Journal)->findChild<kit::Grid*>("grdTable");
  const kit::Grid* schedule = Page(*window, Tab::Schedule)->findChild<kit::Grid*>("grdTable2");
  const kit::Grid* receipts = Page(*window, Tab::Receipts)->findChild<kit::Grid*>("MSFlexGrid1");
  // Row 3 stands for the rows below the headings. Together the two loops cover all eight journal
  // columns, 0 to 4 left and 5 to 7 right.
  for (int col : {5, 6, 7}) EXPECT_TRUE(alignment(journal, 3, col) & Qt::AlignRight) << col;
  for (int col : {0, 1, 2, 3, 4}) EXPECT_TRUE(alignment(journal, 3, col) & Qt::AlignLeft) << col;
  EXPECT_TRUE(alignment(journal, 0, 5) & Qt::AlignLeft);  // headings stay where they were
  EXPECT_TRUE(alignment(schedule, 3, 2) & Qt::AlignRight);
  EXPECT_TRUE(alignment(schedule, 3, 1) & Qt::AlignLeft);
  // The receipts grid has seven columns, so its amounts are in 5 and 6 and the other five hold
  // text.
  for (int col : {5, 6}) EXPECT_TRUE(alignment(receipts, 3, col) & Qt::AlignRight) << col;
  for (int col : {0, 1, 2, 3, 4}) EXPECT_TRUE(alignment(receipts, 3, col) & Qt::AlignLeft) << col;
}

// The title tab says what to do next: choose the books, then a tab.
TEST_F(WindowTest, TheTitleTabSaysWhatToDoNext) {
  const auto* hint = window->titlePage->findChild<QLabel*>("titleHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(),
            "Choose the invoice, ledger and cash receipts files from the Files menu (Alt+F) to open the books.");
  openBooks();
  // The label found before the books were opened is read again, so the hint has to change its text
  // in place; a label replaced by a new one would not satisfy this check.
  EXPECT_EQ(hint->text(), "The books are open. Choose a tab above (Ctrl+Tab moves from tab to tab) to work on "
                          "invoices, the ledger or cash receipts.");
}

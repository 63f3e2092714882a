// The HTML button as the user meets it: the save dialog, the page file beside the chosen
// name, escaping, failures, and the invoice tab going on afterwards.
#include <QLineEdit>
#include <filesystem>
#include <set>
#include <string>

#include "html_page_testing.h"
#include "invoice_tab_fixture.h"
#include "kit/file_errors.h"
#include "records/fault_sys_calls.h"
#include "support/temp_dir.h"

namespace {

using html_testing::Crlf;
using html_testing::LineCount;
using invoice_testing::Invoice;
using records_test::Call;
using testing_support::Shown;

// Every field the page shows, holding its own name (the state field, two characters at
// most, holds ST).
const char* const NamesGolden = R"(<HTML>
<HEAD>
</HEAD>
<Body>
<H2>
txtCompany
</H2>
<Table cellpadding =10>
<TR>
<TD>
txtAddress
</TD>
<TD>
txtCity
</TD>
<TD>
txtState
</TD>
<TD>
txtZip
</TD>
</TR>
</Table>
<BR>
Invoice Number txtsiInvoice
<BR>
Invoice DatetxtsiDate
<BR>
<Table CellPadding=5>
<TR>
<TD><H3>Name</H3><H4><TD>txtsiName</H4></TD></TR>
<TR><TD><H3> Address</H3><H4><TD>txtsiAddress</H4></TD>
<TD><H3>City</H3><H4><TD>txtsiCity</H4></TD>
<TD><H3>State</H3><H4><TD>ST</H4></TD>
<TD><H3>Zip Code</H3><H4><TD>txtsiZip</H4></TD>
</TR></Table>
<BR>
</H3>
<H4>
<Table cellspacing=15 cellpadding=12  border=1>
<TR>
<TD>
Date</TD><TD>Description</TD><TD>Units</TD><TD>Price</TD><TD>Total
</TR>
<TR>
<TD>txtsiDate1</TD>
<TD>txtsiDesc1</TD>
<TD>txtsiUnit1</TD>
<TD>txtsiPrice1</TD>
<TD>txtsiTotal1</TD>
</TR>
<TR>
<TD>txtsiDate2</TD>
<TD>txtsiDesc2</TD>
<TD>txtsiUnit2</TD>
<TD>txtsiPrice2</TD>
<TD>txtsiTotal2</TD>
</TR>
<TR>
<TD>txtsiDate3</TD>
<TD>txtsiDesc3</TD>
<TD>txtsiUnit3</TD>
<TD>txtsiPrice3</TD>
<TD>txtsiTotal3</TD>
</TR>
<TR>
<TD>txtsiDate4</TD>
<TD>txtsiDesc4</TD>
<TD>txtsiUnit4</TD>
<TD>txtsiPrice4</TD>
<TD>txtsiTotal4</TD>
</TR>
<TR>
<TD>txtsiDate5</TD>
<TD>txtsiDesc5</TD>
<TD>txtsiUnit5</TD>
<TD>txtsiPrice5</TD>
<TD>txtsiTotal5</TD>
</TR>
<TR><TD>Subtotal</TD><TD></TD><TD></TD><TD></TD><TD>txtsiSubtotal</TD></TR>
<TR><TD>Sales Tax</TD><TD></TD><TD></TD><TD></TD><TD>txtsiTax</TD></TR>
<TR><TD>Total</TD><TD></TD><TD></TD><TD></TD><TD>txtsiTotal</TD></TR>
</TABLE>
</Body>
</HTML>
)";

class HtmlExport : public invoice_testing::InvoiceTab {
 protected:
  void SetUp() override {
    InvoiceTab::SetUp();
    // Every file of the window goes through these calls, healthy until a test breaks them.
    state().Files = records::FileTable(sys);
  }

  // Clicks HTML and chooses `name` in the test's folder in the save dialog.
  void exportAs(const std::string& name) {
    ui.files.push_back(QString::fromStdString(dir.file(name)));
    click(page().cmdHTML);
  }
  std::string fileText(const std::string& name) const {
    const std::vector<unsigned char> bytes = testing_support::ReadBytes(dir.file(name));
    return {bytes.begin(), bytes.end()};
  }
  std::set<std::string> entries() const { return records_test::FolderEntries(dir.path()); }
  // The names that came into the folder since `before`.
  std::set<std::string> newEntries(const std::set<std::string>& before) const {
    std::set<std::string> added;
    for (const std::string& name : entries())
      if (!before.contains(name)) added.insert(name);
    return added;
  }
  // Line n (from 1) of a page.
  static std::string line(const std::string& text, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }

  records_test::FaultySysCalls sys;
};

TEST_F(HtmlExport, EveryFieldGoesToItsPlaceInTheGoldenPage) {
  enter({Invoice("1", "Acme")});
  for (QLineEdit* field : page().findChildren<QLineEdit*>()) field->setText(field->objectName());
  page().txtsiState->setText("ST");

  exportAs("inv1042");

  const std::string expected = Crlf(NamesGolden);
  ASSERT_EQ(LineCount(expected), 85u);
  EXPECT_EQ(fileText("inv1042.html"), expected);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(HtmlExport, AsksForTheNameInASaveDialogForHtmlFiles) {
  enter({Invoice("1", "Acme")});
  exportAs("inv");
  ASSERT_EQ(ui.shown.size(), 1u);
  const Shown& shown = ui.shown[0];
  EXPECT_EQ(shown.kind, Shown::FileDialog);
  EXPECT_EQ(shown.dialog.title, "Save Invoice as HTML Page");
  EXPECT_EQ(shown.dialog.flags, 4);
  EXPECT_EQ(shown.dialog.filter, "All Files (*.*)|*.*|HTML (*.htm)|*.htm*");
  EXPECT_EQ(shown.dialog.filterIndex, 2);
  EXPECT_TRUE(shown.dialog.save);
  EXPECT_EQ(shown.dialog.defaultSuffix, "html");
}

// What the user names is what is written: ".html" only goes to a name without an
// extension (the dialog gives one already; a name typed "inv.html" is not written as
// "inv.html.html").
TEST_F(HtmlExport, TheChosenNameIsWrittenWithDotHtmlAddedOnlyWhereItHasNoExtension) {
  struct Case {
    const char* chosen;
    const char* written;
  } const cases[] = {{"inv1042", "inv1042.html"}, {"inv.html", "inv.html"}, {"invoice.htm", "invoice.htm"}};
  enter({Invoice("1042", "Acme")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const std::set<std::string> before = entries();
    exportAs(c.chosen);
    EXPECT_EQ(newEntries(before), std::set<std::string>{c.written});
    EXPECT_EQ(line(fileText(c.written), 25), "Invoice Number 1042");
  }
}

// A name that is a book (one chosen, any file of a book's kind, open or not) is refused
// with one message, and the book stays as it was.
TEST_F(HtmlExport, APageIsNeverWrittenOverABook) {
  enter({Invoice("1", "Acme")});
  testing_support::WriteBytes(dir.file("old.cr"), std::vector<unsigned char>(111, ' '));
  for (const char* name : {"sales.iv", "customers.arl", "old.cr"}) {
    SCOPED_TRACE(name);
    const std::vector<unsigned char> before = testing_support::ReadBytes(dir.file(name));
    ui.clearShown();
    exportAs(name);
    EXPECT_EQ(ui.messages(), QStringList{"The invoice page was not written to " +
                                         QString::fromStdString(dir.file(name)) +
                                         ": it is one of the books; choose another name"});
    EXPECT_EQ(testing_support::ReadBytes(dir.file(name)), before);
  }
}

TEST_F(HtmlExport, ExportingAgainReplacesThePageWhole) {
  enter({Invoice("1", "A Customer With A Long Name")});
  exportAs("inv");
  ASSERT_NE(fileText("inv.html").find("A Customer With A Long Name"), std::string::npos);

  typeInto(page().txtsiName, "Bo");
  exportAs("inv");

  const std::string text = fileText("inv.html");
  EXPECT_EQ(LineCount(text), 85u);
  EXPECT_EQ(line(text, 31), "<TD><H3>Name</H3><H4><TD>Bo</H4></TD></TR>");
  EXPECT_EQ(text.find("Long Name"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), "</HTML>\r\n");
}

TEST_F(HtmlExport, TypedMarkupIsWrittenAsTextThatShowsWhatWasTyped) {
  struct Case {
    const char* typed;
    const char* line31;
  } const cases[] = {
      {"Smith & Sons", "<TD><H3>Name</H3><H4><TD>Smith &amp; Sons</H4></TD></TR>"},
      {"<script>x</script>", "<TD><H3>Name</H3><H4><TD>&lt;script&gt;x&lt;/script&gt;</H4></TD></TR>"},
  };
  enter({Invoice("1", "Acme")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    typeInto(page().txtsiName, c.typed);
    exportAs("inv");
    EXPECT_EQ(line(fileText("inv.html"), 31), c.line31);
  }
}

TEST_F(HtmlExport, ACancelledDialogWritesNothing) {
  enter({Invoice("1", "First")});
  exportAs("inv");
  const std::string first = fileText("inv.html");
  const std::set<std::string> before = entries();
  typeInto(page().txtsiName, "Second");
  ui.clearShown();

  click(page().cmdHTML);  // no answer queued: the dialog is cancelled

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::FileDialog);
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(fileText("inv.html"), first);
}

// A page that cannot be written is reported once, and no half-written page is left: a
// new name stays absent, an earlier page stays as it was. The invoice file stays open.
TEST_F(HtmlExport, AFailedWriteIsReportedAndLeavesNoPartialPage) {
  struct Case {
    const char* name;
    void (*breakDisk)(records_test::FaultySysCalls&);
    int error;
  } const cases[] = {
      {"ReadOnlyFolder", [](records_test::FaultySysCalls& s) { s.fail(Call::Mkstemp, EROFS); }, 70},
      {"DiskFullHalfway", [](records_test::FaultySysCalls& s) { s.diskSpace(100); }, 61},
  };
  enter({Invoice("1", "Acme")});
  const std::int16_t fileNumber = state().FileNumber;
  exportAs("earlier");
  const std::string earlier = fileText("earlier.html");
  for (const Case& c : cases) {
    for (const char* name : {"new", "earlier"}) {
      SCOPED_TRACE(std::string(c.name) + " " + name);
      typeInto(page().txtsiName, "Changed");
      const std::set<std::string> before = entries();
      ui.clearShown();
      c.breakDisk(sys);

      exportAs(name);
      sys.heal();

      const QString path = QString::fromStdString(dir.file(std::string(name) + ".html"));
      EXPECT_EQ(ui.messages(), QStringList{"The invoice page was not written to " + path + ": " +
                                           kit::FileErrorMessage(c.error)});
      EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
      EXPECT_EQ(entries(), before);
      EXPECT_EQ(fileText("earlier.html"), earlier);
      EXPECT_EQ(state().FileNumber, fileNumber);
      EXPECT_TRUE(state().Files.isOpen(fileNumber));
    }
  }
}

// The export neither stores the invoice nor touches its file, and the tab goes on with
// the same invoice and the same file.
TEST_F(HtmlExport, TheInvoiceTabGoesOnAfterTheExport) {
  enter({Invoice("1", "First"), Invoice("2", "Second")});
  const std::int16_t fileNumber = state().FileNumber;
  const std::vector<unsigned char> book = testing_support::ReadBytes(dir.file("sales.iv"));
  typeInto(page().txtsiName, "First, edited");

  exportAs("inv");

  EXPECT_EQ(testing_support::ReadBytes(dir.file("sales.iv")), book);
  EXPECT_EQ(state().FileNumber, fileNumber);
  EXPECT_TRUE(state().Files.isOpen(fileNumber));
  EXPECT_EQ(page().txtsiName->text(), "First, edited");
  EXPECT_EQ(caption(), "Record  1/ 2");

  click(page().cmdNext);
  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_EQ(page().txtsiName->text(), "Second");
  EXPECT_EQ(stored().at(0).CustomerName.trimmed(), "First, edited");
  EXPECT_TRUE(ui.messages().isEmpty());
}

}  // namespace

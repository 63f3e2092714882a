// The invoice's HTML page as bytes: the 85 lines, escaping, the code page, and what a real
// HTML parser reads from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html_page_testing.h"
#include "invoices/invoice_html_page.h"

namespace {

using html_testing::Crlf;
using html_testing::LineCount;
using html_testing::ParsedPage;
using invoices::EscapeFieldText;
using invoices::InvoiceOnScreen;
using invoices::InvoiceHtmlPage;

// An invoice of one item line; lines 2 to 5 are empty, as on a new invoice.
InvoiceOnScreen OneLineInvoice() {
  InvoiceOnScreen f;
  f.company = "Quillmere Supplies";
  f.companyAddress = "12 Harbour Road";
  f.companyCity = "Portsmouth";
  f.companyState = "NH";
  f.companyZip = "03801";
  f.invoiceNumber = "1042";
  f.invoiceDate = "03/15/2026";
  f.customerName = "Acme Trading";
  f.customerAddress = "400 Elm Street";
  f.customerCity = "Springfield";
  f.customerState = "IL";
  f.customerZip = "62701";
  // The five texts go in column order: date, description, units, price, total. The amounts agree
  // with each other (3 times 12.50 is 37.50, and 2.25 of tax makes 39.75), but they are plain
  // texts here and are expected on the page just as given.
  f.lines[0] = {"03/15/2026", "Widgets, blue", "3", "12.50", "37.50"};
  f.subtotal = "37.50";
  f.tax = "2.25";
  f.total = "39.75";
  return f;
}

// The page is compared with this byte for byte, so spacing, letter case and the order of tags all
// count, and tidying the markup here breaks the test. The four empty item lines still have their
// rows of five cells, which keeps the page at 85 lines however many items are filled in. The
// literal goes through Crlf before it is compared, because the page ends its lines with a carriage
// return and a line feed.
const char* const OneLineGolden = R"(<HTML>
<HEAD>
</HEAD>
<Body>
<H2>
Quillmere Supplies
</H2>
<Table cellpadding =10>
<TR>
<TD>
12 Harbour Road
</TD>
<TD>
Portsmouth
</TD>
<TD>
NH
</TD>
<TD>
03801
</TD>
</TR>
</Table>
<BR>
Invoice Number 1042
<BR>
Invoice Date03/15/2026
<BR>
<Table CellPadding=5>
<TR>
<TD><H3>Name</H3><H4><TD>Acme Trading</H4></TD></TR>
<TR><TD><H3> Address</H3><H4><TD>400 Elm Street</H4></TD>
<TD><H3>City</H3><H4><TD>Springfield</H4></TD>
<TD><H3>State</H3><H4><TD>IL</H4></TD>
<TD><H3>Zip Code</H3><H4><TD>62701</H4></TD>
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
<TD>03/15/2026</TD>
<TD>Widgets, blue</TD>
<TD>3</TD>
<TD>12.50</TD>
<TD>37.50</TD>
</TR>
<TR>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
</TR>
<TR>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
</TR>
<TR>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
</TR>
<TR>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
<TD></TD>
</TR>
<TR><TD>Subtotal</TD><TD></TD><TD></TD><TD></TD><TD>37.50</TD></TR>
<TR><TD>Sales Tax</TD><TD></TD><TD></TD><TD></TD><TD>2.25</TD></TR>
<TR><TD>Total</TD><TD></TD><TD></TD><TD></TD><TD>39.75</TD></TR>
</TABLE>
</Body>
</HTML>
)";

TEST(InvoiceHtmlPage, AnInvoiceWithOnlyItsFirstLineGivesTheWholeGoldenPage) {
  const std::string expected = Crlf(OneLineGolden);
  // Checks the expected text itself first, so that a line lost from or added to the literal stops
  // the test here instead of showing up as a fault of the page.
  ASSERT_EQ(LineCount(expected), 85u);
  EXPECT_EQ(InvoiceHtmlPage(OneLineInvoice()), expected);
}

// The search texts include the line ends on both sides, so they match whole lines and a trimmed or
// padded field would not be found. "Invoice Number " followed by "  1042 " gives three spaces
// before the number and one after it. The description sits in the fifth item line, the last one
// the page has.
TEST(InvoiceHtmlPage, FieldTextGoesInAsTheFieldHoldsItWithoutTrimming) {
  InvoiceOnScreen f = OneLineInvoice();
  f.invoiceNumber = "  1042 ";
  f.lines[4].description = " last ";
  const std::string page = InvoiceHtmlPage(f);
  EXPECT_NE(page.find("\r\nInvoice Number   1042 \r\n"), std::string::npos);
  EXPECT_NE(page.find("\r\n<TD> last </TD>\r\n"), std::string::npos);
  EXPECT_EQ(LineCount(page), 85u);
}

// The ampersand is escaped even where the typed text already looks like a reference: "&amp;"
// becomes "&amp;amp;", so a browser shows the five characters typed. Each character must be
// escaped once only; replacing ampersands after the angle brackets would turn "&lt;" into
// "&amp;lt;". A carriage return and a line feed each get their own reference, so "\r\n" becomes
// two.
TEST(EscapeFieldText, WritesTheCharactersThatWouldChangeThePageAsReferences) {
  struct Case {
    const char* name;
    std::string typed;
    std::string written;
  } const cases[] = {
      {"Ampersand", "Smith & Sons", "Smith &amp; Sons"},
      {"Script", "<script>alert(\"x\")</script>", "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"},
      {"AlreadyAReference", "&amp;", "&amp;amp;"},
      {"LineEnds", "two\r\nlines\n", "two&#13;&#10;lines&#10;"},
      {"ApostropheAndOthersUnchanged", "O'Brien = 5% #1", "O'Brien = 5% #1"},
      {"Empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeFieldText(c.typed), c.written);
  }
}

// A line end inside a field would add lines to the page; written as a reference it does
// not.
TEST(InvoiceHtmlPage, AFieldHoldingLineEndsKeepsThePageAt85Lines) {
  InvoiceOnScreen f = OneLineInvoice();
  f.customerAddress = "400 Elm Street\r\nSuite 9";
  const std::string page = InvoiceHtmlPage(f);
  EXPECT_EQ(LineCount(page), 85u);
  // The line count alone would also hold if the line end were dropped; this makes sure both of its
  // characters are still there, as references within the one line.
  EXPECT_NE(page.find("\r\n<TR><TD><H3> Address</H3><H4><TD>400 Elm Street&#13;&#10;Suite 9</H4></TD>\r\n"),
            std::string::npos);
}

TEST(InvoiceHtmlPage, IsWrittenInTheCodePageWithQuestionMarksForWhatItLacks) {
  InvoiceOnScreen f = OneLineInvoice();
  // The field text is UTF-8 and the page has one byte for each character: é is E9, ü is FC and the
  // euro sign is 80. The cup takes three bytes in UTF-8 but becomes a single question mark. In
  // these literals a hex escape runs on for as long as hex digits follow, so the character after
  // it must not be a digit or a letter from a to f.
  f.customerName = "Caf\xC3\xA9 M\xC3\xBCller \xE2\x82\xAC \xE2\x98\x95";  // Café Müller € ☕
  const std::string page = InvoiceHtmlPage(f);
  EXPECT_NE(page.find("<TD>Caf\xE9 M\xFCller \x80 ?</H4>"), std::string::npos);
}

// What a browser shows: the parser's texts, in page order, are the letterhead, the
// customer and every line exactly as typed, and a typed tag stays text.
TEST(InvoiceHtmlPage, ARealHtmlParserReadsBackEveryTextAsTyped) {
  InvoiceOnScreen f = OneLineInvoice();
  f.company = "Smith & Sons \"Wholesale\"";
  f.customerName = "<script>alert('x')</script>";
  f.customerCity = "Saint-\xC3\x89tienne";  // Saint-Étienne
  f.lines[1] = {"03/16/2026", "Nuts < bolts > washers", "10", "0.25", "2.50"};

  const ParsedPage parsed(InvoiceHtmlPage(f));

  // Stops the test if there is no document, since the checks below read from it.
  ASSERT_NE(parsed.doc, nullptr);
  // The typed tag must not have become an element; the list below then requires it to be there as
  // text.
  EXPECT_EQ(parsed.elements("script"), 0);
  const std::vector<std::string> expected = {
      "Smith & Sons \"Wholesale\"", "12 Harbour Road", "Portsmouth", "NH", "03801",
      "Invoice Number 1042", "Invoice Date03/15/2026",
      "Name", "<script>alert('x')</script>",
      "Address", "400 Elm Street", "City", "Saint-\xC3\x89tienne", "State", "IL", "Zip Code", "62701",
      "Date", "Description", "Units", "Price", "Total",
      "03/15/2026", "Widgets, blue", "3", "12.50", "37.50",
      "03/16/2026", "Nuts < bolts > washers", "10", "0.25", "2.50",
      "Subtotal", "37.50", "Sales Tax", "2.25", "Total", "39.75"};
  EXPECT_EQ(parsed.texts(), expected);
}

}  // namespace

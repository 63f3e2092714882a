// Printing the invoice through the program's real printing into a PDF file, read back as
// text with pdftotext.
#include <signal.h>
#include <sys/resource.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "kit/qt_ui.h"
#include "print_fixture.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace {

using invoice_testing::PrintTab;
using testing_support::ReadBytes;

// The page as a reader sees it: its lines as pdftotext lays them out, each run of blanks
// shown as one.
QStringList LinesOfText(const std::string& pdf) {
  static const QRegularExpression blanks(QStringLiteral(" +"));
  QStringList lines = testing_support::PdfToText(pdf, {QStringLiteral("-layout")}).split(QLatin1Char('\n'));
  for (QString& line : lines) line = line.replace(blanks, QStringLiteral(" ")).trimmed();
  while (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // also the page's form feed
  return lines;
}

// A line's texts by the body-font text column each starts at; one blank joins the words
// of a text.
using Runs = std::map<int, QString>;

// The lines of the page that hold words, top to bottom, with the text column of each word:
// column 1 is where "DATE", printed at the left margin, starts.
class PlacedWords {
 public:
  explicit PlacedWords(const std::string& pdf) {
    // pdftotext gives the words in the order they were drawn: sort them as a reader reads.
    std::vector<testing_support::PdfWord> words = testing_support::PdfWords(pdf);
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
      return std::tie(a.page, a.top, a.left) < std::tie(b.page, b.top, b.left);
    });
    double margin = 0;
    for (const auto& w : words)
      if (w.text == QLatin1String("DATE")) margin = w.left;
    const double width = testing_support::AverageCharWidthInPoints(QFont("Times New Roman", 12));
    for (const auto& w : words) {
      if (lines_.empty() || std::abs(w.top - top_) > 0.5) lines_.emplace_back();
      top_ = w.top;
      lines_.back().push_back({(w.left - margin) / width + 1, w.text});
    }
  }
  int lineStarting(const QString& text) const {
    for (std::size_t n = 0; n < lines_.size(); ++n)
      if (lines_[n].front().text == text) return static_cast<int>(n);
    ADD_FAILURE() << "no line starts with " << text.toStdString();
    return -1;
  }
  // The line's words, a word that starts on an exact text column beginning a new text.
  Runs runs(int line) const {
    Runs found;
    if (line < 0 || line >= static_cast<int>(lines_.size())) return found;
    int column = 0;
    for (const Word& w : lines_[line]) {
      const bool onAColumn = std::abs(w.column - std::round(w.column)) < 0.05;
      if (onAColumn || found.empty()) {
        column = static_cast<int>(std::lround(w.column));
        found[column] = w.text;
      } else {
        found[column] += QLatin1Char(' ') + w.text;
      }
    }
    return found;
  }

 private:
  struct Word {
    double column;
    QString text;
  };
  std::vector<std::vector<Word>> lines_;
  double top_ = 0;
};

// While it lives, no file of this process may grow beyond `bytes`: a write past it fails
// as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limit{bytes, previous_.rlim_max};
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

class PdfPrintTab : public PrintTab {
 protected:
  void SetUp() override {
    PrintTab::SetUp();
    ui.printingUi = &printing;
  }
  void printInto(const std::string& pdf) {
    printing.setPdfOutput(QString::fromStdString(pdf));
    click(page().cmdPrint);
  }
  std::set<std::string> filesInFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
    return names;
  }
  kit::QtUi printing;
};

TEST_F(PdfPrintTab, ThePdfShowsTheInvoiceWithItsColumnsAndALongDescriptionPushesTheUnitsDown) {
  enterInvoice1042();
  typeInto(page().lineDesc[1], "GALVANISED DECK SCREWS, BOX OF 100");  // reaches past column 40

  printInto(dir.file("invoice.pdf"));

  EXPECT_TRUE(ui.messages().isEmpty());
  const QString rule(60, QLatin1Char('_'));
  const QStringList page = {
      "Quillmere Hardware", "400 Main Street", "Springfield", "MA", "01101", "", "",
      "Invoice Number 1042", "Invoice Date 03/15/2026", "", "",
      "Harbor Supply Co.", "12 Pier Road", "Portland ME 04101", "", "",
      rule, "DATE Description Units Price Total", rule, "",
      "03/15/2026 Brass hinges 4 12.50 50.00",
      "03/16/2026 GALVANISED DECK SCREWS, BOX OF 100",
      "2 7.25 14.50",
      "0 0.00 0.00",
      "0 0.00 0.00",
      "0 0.00 0.00",
      "", rule, "",
      "Subtotal 64.50", "Sales Tax 3.87", "Total 68.37"};
  EXPECT_EQ(LinesOfText(dir.file("invoice.pdf")), page);

  const PlacedWords placed(dir.file("invoice.pdf"));
  EXPECT_EQ(placed.runs(placed.lineStarting("Portland")), (Runs{{1, "Portland"}, {25, "ME"}, {30, "04101"}}));
  const std::vector<Runs> table = {
      {{1, "DATE"}, {10, "Description"}, {40, "Units"}, {50, "Price"}, {60, "Total"}},
      {{1, rule}},
      {{1, "03/15/2026"}, {10, "Brass hinges"}, {40, "4"}, {50, "12.50"}, {60, "50.00"}},
      {{1, "03/16/2026"}, {10, "GALVANISED DECK SCREWS, BOX OF 100"}},
      {{40, "2"}, {50, "7.25"}, {60, "14.50"}},
      {{40, "0"}, {50, "0.00"}, {60, "0.00"}},
      {{40, "0"}, {50, "0.00"}, {60, "0.00"}},
      {{40, "0"}, {50, "0.00"}, {60, "0.00"}},
      {{1, rule}},
      {{1, "Subtotal"}, {60, "64.50"}},
      {{1, "Sales Tax"}, {60, "3.87"}},
      {{1, "Total"}, {60, "68.37"}},
  };
  const int heading = placed.lineStarting("DATE");
  for (std::size_t n = 0; n < table.size(); ++n) {
    EXPECT_EQ(placed.runs(heading + static_cast<int>(n)), table[n]) << "printed line " << n << " after the headings";
  }
}

TEST_F(PdfPrintTab, APdfThatCannotBeWrittenWholeIsReportedOnceAndLeavesNothingBehind) {
  enterInvoice1042();
  const std::vector<unsigned char> earlier = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
  testing_support::WriteBytes(dir.file("invoice.pdf"), earlier);
  const std::set<std::string> before = filesInFolder();
  struct Refusal {
    const char* name;
    std::string file;
    rlim_t sizeLimit;
  };
  const Refusal refusals[] = {
      {"a file that may not grow beyond 4 KB, as on a full disk", "invoice.pdf", 4096},
      {"a folder that does not exist", "gone/invoice.pdf", RLIM_INFINITY},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    ui.clearShown();
    {
      const FileSizeLimit limit(refusal.sizeLimit);
      printInto(dir.file(refusal.file));
    }
    EXPECT_EQ(ui.messages(),
              QStringList{"Printer Error: the invoice was not printed, and no part of it was sent or saved."});
    EXPECT_EQ(ReadBytes(dir.file("invoice.pdf")), earlier);
    EXPECT_EQ(filesInFolder(), before);
  }
}

}  // namespace

// The soak: the real window on the sample books, driven by thousands of random moves of a
// user (typing any text into any field, pasting long ones, clicking buttons, tabs and grid
// lines, Ctrl+Tab, the Files menu's open commands, the grids' context menus, typing into a
// record and leaving it by any of the ways out) and answering every box at random. After
// each move the books must still be sound: the program runs, each book's size is a whole
// number of records, no book changed that was not on screen during the move, every page's
// record numbers stay within 1..last, and the keyboard focus is in a widget the user can
// see. A record typed into and left holds in its book what the screen showed when it was
// left, or one message refused the move and the typing is still on screen.
//
// The default run is a few thousand moves (fewer in the sanitizer build, which is many
// times slower). A longer one, with another seed:
//   QUILLMERE_SOAK_ACTIONS=100000 QUILLMERE_SOAK_SEED=7 build/tests/window_tests --gtest_filter='Soak*'
// A failure names its seed and move; the same seed with QUILLMERE_SOAK_ACTIONS set to that
// move replays it, and QUILLMERE_SOAK_TRACE=1 prints every move as it is made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>

#include "invoices/invoice_page.h"
#include "kit/grid_export.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"
#include "receipts/receipts_page.h"
#include "records/code_page.h"
#include "records/company_file.h"
#include "reports/month_end.h"
#include "support/helper_programs.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Shown;

#ifdef QUILLMERE_SOAK_SHORT
constexpr std::uint64_t DefaultActions = 1000;
#else
constexpr std::uint64_t DefaultActions = 3000;
#endif

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::stoull(value) : fallback;
}

// A crash ends the process before any check can speak: the move being made is kept ready
// in a buffer that a signal handler writes out before the signal goes on to its old
// handler (the sanitizers' report, or the core dump).
char gMoveLine[256];
struct sigaction gOldActions[32];

void SayMoveAndGoOn(int signal) {
  (void)!::write(STDERR_FILENO, gMoveLine, std::strlen(gMoveLine));
  ::sigaction(signal, &gOldActions[signal], nullptr);
  std::raise(signal);
}

class CrashReport {
 public:
  CrashReport() {
    for (int signal : Signals) {
      struct sigaction action {};
      action.sa_handler = SayMoveAndGoOn;
      ::sigaction(signal, &action, &gOldActions[signal]);
    }
  }
  ~CrashReport() {
    for (int signal : Signals) ::sigaction(signal, &gOldActions[signal], nullptr);
  }

 private:
  static constexpr int Signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
};

// Texts a user may type or paste. Each is one kind of trouble for a field: too long for its
// record, not Latin, wider than one UTF-16 unit, markup, no number at all or too big a one.
const QString Samples[] = {
    QString(),
    QStringLiteral("Harbor Bakery"),
    QStringLiteral("1"),
    QStringLiteral("0"),
    QStringLiteral("-1"),
    QStringLiteral("42"),
    QStringLiteral("1,234.56"),
    QStringLiteral("-0.01"),
    QStringLiteral("$12.50"),
    QStringLiteral("(3.00)"),
    QStringLiteral("99999999999999999999.99"),
    QStringLiteral("922337203685477.5807"),
    QStringLiteral("1e308"),
    QStringLiteral("32768"),
    QStringLiteral("02/28/2026"),
    QStringLiteral("13/45/2026"),
    QStringLiteral("<b>&amp;\"x\"</b>"),
    QStringLiteral("<script>alert('x')</script>"),
    QStringLiteral("Grüße aus Köln"),
    QStringLiteral("Ωμέγα Ltd"),
    QStringLiteral("日本語の請求書"),
    QStringLiteral("مرحبا بالعالم"),
    QStringLiteral("שלום"),
    QStringLiteral("e\u0301te\u0301"),
    QStringLiteral("🧾💰👍🏽"),
    QStringLiteral("   "),
    QStringLiteral("a\tb"),
};

class SoakTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    // The sample books are written where the window will find them: the company file in
    // the working folder, the three books beside it.
    const std::string command = testing_support::SampleBooksMakerPath() + " '" + dir.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    WindowTest::SetUp();
  }

  // --- the random moves -------------------------------------------------------------

  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
  template <class T>
  T* pick(const QList<T*>& items) {
    return items.empty() ? nullptr : items[static_cast<qsizetype>(below(static_cast<std::size_t>(items.size())))];
  }

  QString randomText() {
    QString text = Samples[below(std::size(Samples))];
    if (chance(15)) {
      // Longer than any field's record: a line of a few hundred to a few thousand
      // characters of mixed samples.
      const std::size_t pieces = 20 + below(400);
      for (std::size_t i = 0; i < pieces; ++i) text += Samples[below(std::size(Samples))];
    }
    return text;
  }

  QWidget* currentPage() const { return window->SSTab1->currentWidget(); }

  template <class W>
  QList<W*> usable(QWidget* page) const {
    QList<W*> found;
    if (!page) return found;
    for (W* w : page->findChildren<W*>())
      if (w->isVisible() && w->isEnabled()) found << w;
    return found;
  }

  void typeSomewhere() {
    QLineEdit* field = pick(usable<QLineEdit>(currentPage()));
    if (!field) return;
    const QString text = randomText();
    note("type " + describe(text) + " into " + field->objectName());
    QTest::mouseClick(field, Qt::LeftButton);
    // A refused field keeps the focus: the keys then go where the focus is, as they would
    // for the user.
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!focused) return;
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    const bool pasted = text.size() > 40 || text.contains(u'\t');
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (text.isEmpty()) {
      QTest::keyClick(focused, Qt::Key_Delete);
    } else if (!pasted && plain) {
      QTest::keyClicks(focused, text);
    } else if (!pasted) {
      // Other scripts come from the input method, a whole text at a time.
      QInputMethodEvent composed;
      composed.setCommitString(text);
      QApplication::sendEvent(focused, &composed);
    } else {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
    }
  }

  void pressKey() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> Keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier},       {Qt::Key_Space, Qt::NoModifier},
    };
    const auto& [key, modifiers] = Keys[below(std::size(Keys))];
    note("press " + QKeySequence(key | modifiers).toString() + " in " + focused->objectName());
    QTest::keyClick(focused, key, modifiers);
  }

  void clickButton() {
    QAbstractButton* button = pick(usable<QAbstractButton>(currentPage()));
    if (!button) return;
    note("click " + button->objectName());
    click(button);
  }

  void changeTab() {
    switch (below(3)) {
      case 0: {
        const int tab = static_cast<int>(below(static_cast<std::size_t>(window->SSTab1->count())));
        note("click tab " + QString::number(tab));
        clickTab(tab);
        break;
      }
      case 1:
        if (!QApplication::focusWidget()) return;
        note("Ctrl+Tab");
        pressCtrlTab();
        break;
      default: {
        if (chance(40) && window->mnuReports->menuAction()->isEnabled()) return report();
        QAction* command = pick(QList<QAction*>{window->mnuOpen, window->mnuOpenARL, window->mnuCashReceipts});
        note("Files menu: " + command->text());
        openedThisMove_ = true;
        chooseFromFilesMenu(command);
      }
    }
  }

  // A command of the Reports menu, which reads the ledger and changes no book.
  void report() {
    QAction* command =
        pick(QList<QAction*>{window->mnuCustomerStatement, window->mnuAllStatements, window->mnuAgedReceivables});
    note("Reports menu: " + command->text());
    command->trigger();
    // The aged list's window goes away again, and the main window takes the keys.
    if (reports::AgedListWindow* list = window->monthEnd->agedListWindow(); list && list->isVisible()) {
      list->close();
      window->activateWindow();
      (void)QTest::qWaitForWindowActive(window.get());
    }
  }

  void useGrid() {
    kit::Grid* grid = pick(usable<kit::Grid>(currentPage()));
    if (!grid || grid->rows() < 2) return;
    if (chance(75)) {
      const int row = 1 + static_cast<int>(below(static_cast<std::size_t>(grid->rows() - 1)));
      const int col = static_cast<int>(below(static_cast<std::size_t>(grid->cols())));
      note(QStringLiteral("click grid %1 cell %2,%3").arg(grid->objectName()).arg(row).arg(col));
      // Not WindowTest::clickGridCell: a refused field may keep the grid from taking the
      // click, which is no fault.
      const QModelIndex cell = grid->model()->index(row, col);
      grid->scrollTo(cell);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
      return;
    }
    auto* exporter = grid->findChild<kit::GridExport*>();
    if (!exporter) return;
    QList<QAction*> commands;
    for (QAction* command : exporter->menu()->actions())
      if (!command->isSeparator()) commands.push_back(command);
    QAction* action = pick(commands);
    note("context menu of " + grid->objectName() + ": " + action->text());
    action->trigger();
  }

  // --- typing into a record and leaving it ------------------------------------------

  // Where a field of the record on screen lies in its record, by the layouts' offsets. The
  // computed fields (line totals, running balances) are recomputed as the record is left,
  // after the screen was read, and are not compared.
  struct Slot {
    QLineEdit* field;
    enum Kind { Text, Money, Units } kind;
    std::size_t offset;
    std::size_t width;  // of a text
  };
  struct RecordPage {
    kit::Page* page;
    std::int32_t length;
    std::int32_t current;
    std::vector<Slot> places;
  };

  std::optional<RecordPage> recordOnScreen() const {
    const kit::FormState& s = window->state();
    switch (window->currentTab()) {
      case kit::Tab::Receipts: {
        const receipts::ReceiptsPage& p = *window->receiptsPage;
        return RecordPage{window->receiptsPage, records::CashReceiptRecord::Length, s.ReceiptCurrentRecord,
                          {{p.txtcrDate, Slot::Text, 0, 30},
                           {p.txtcrAccountCredited, Slot::Text, 30, 50},
                           {p.txtcrInvoiceNumber, Slot::Text, 80, 15},
                           {p.txtcrArCredit, Slot::Money, 95, 0},
                           {p.txtcrCashDebit, Slot::Money, 103, 0}}};
      }
      case kit::Tab::Invoices: {
        const invoices::InvoicePage& p = *window->invoicePage;
        RecordPage r{window->invoicePage, records::InvoiceRecord::Length, s.InvoiceCurrentRecord,
                     {{p.txtsiInvoice, Slot::Text, 0, 20},
                      {p.txtsiDate, Slot::Text, 20, 20},
                      {p.txtsiName, Slot::Text, 40, 30},
                      {p.txtsiAddress, Slot::Text, 70, 40},
                      {p.txtsiCity, Slot::Text, 110, 30},
                      {p.txtsiState, Slot::Text, 140, 2},
                      {p.txtsiZip, Slot::Text, 142, 10}}};
        for (std::size_t n = 0; n < 5; ++n) {
          const std::size_t line = 152 + 78 * n;
          r.places.insert(r.places.end(), {{p.lineDate[n], Slot::Text, line, 20},
                                         {p.lineDesc[n], Slot::Text, line + 20, 40},
                                         {p.lineUnits[n], Slot::Units, line + 60, 0},
                                         {p.linePrice[n], Slot::Money, line + 62, 0}});
        }
        return r;
      }
      case kit::Tab::Ledger: {
        const ledger::LedgerPage& p = *window->ledgerPage;
        RecordPage r{window->ledgerPage, records::LedgerRecord::Length, s.LedgerCurrentRecord,
                     {{p.txtarlBalanceForward, Slot::Money, 0, 0},
                      {p.txtarlName, Slot::Text, 8, 40},
                      {p.txtarlAddress, Slot::Text, 48, 40},
                      {p.txtarlCity, Slot::Text, 88, 30},
                      {p.txtarlState, Slot::Text, 118, 2},
                      {p.txtarlZip, Slot::Text, 120, 10}}};
        for (std::size_t n = 0; n < 5; ++n) {
          const std::size_t line = 130 + 74 * n;
          r.places.insert(r.places.end(), {{p.txtarlDate[n], Slot::Text, line, 20},
                                         {p.txtarlDesc[n], Slot::Text, line + 20, 30},
                                         {p.txtarlDebit[n], Slot::Money, line + 50, 0},
                                         {p.txtarlCredit[n], Slot::Money, line + 58, 0}});
        }
        return r;
      }
      default: return std::nullopt;
    }
  }

  // What a money or units field shows, to two decimals; an empty field shows nothing, which
  // the invoice stores as 0.
  std::string amountShown(const QString& text) const {
    if (text.trimmed().isEmpty()) return "0.00";
    return money::FormatText(text.toStdString(), "0.00", window->state().Money);
  }

  // Whether the stored bytes of a slot are what the screen showed in its field.
  bool holds(const std::string& record, const Slot& slot, const QString& shown) const {
    const money::MoneyLocale& locale = window->state().Money;
    const auto le = [&](std::size_t offset, int bytes) {
      std::uint64_t value = 0;
      for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(record[offset + i]);
      return value;
    };
    switch (slot.kind) {
      case Slot::Text: {
        const QString stored = QString::fromStdString(records::FromCodePage(record.substr(slot.offset, slot.width)));
        const auto blanksOff = [](QString t) {
          while (t.startsWith(u' ')) t.remove(0, 1);
          while (t.endsWith(u' ')) t.chop(1);
          return t;
        };
        return blanksOff(stored) == blanksOff(shown.left(static_cast<qsizetype>(slot.width)));
      }
      case Slot::Money: {
        const auto raw = static_cast<std::int64_t>(le(slot.offset, 8));
        return amountShown(QString::fromStdString(money::TextFromCurrency(money::Currency::fromRaw(raw), locale))) ==
               amountShown(shown);
      }
      case Slot::Units:
        return amountShown(QString::number(static_cast<std::int16_t>(le(slot.offset, 2)))) == amountShown(shown);
    }
    return false;
  }

  static bool PlainText(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
  }

  // Types into a field of the record on screen and leaves the record by a way out chosen at
  // random; returns the check to make once the move is over.
  std::function<void()> typeAndLeave() {
    std::optional<RecordPage> on = recordOnScreen();
    if (!on && window->tabsEnabled()) {
      // A record tab first, as the user would go to one to type a record.
      const int tabs[] = {kit::Tab::Ledger, kit::Tab::Invoices, kit::Tab::Receipts};
      clickTab(tabs[below(std::size(tabs))]);
      on = recordOnScreen();
      ui.clearShown();  // what entering the tab said is not about the record left below
    }
    if (!on || !on->page->holdsBook()) return {};
    const Slot& slot = on->places[below(on->places.size())];
    if (!slot.field->isEnabled() || slot.field->isReadOnly()) return {};
    // Mostly what the field takes: a number in a money or units field, in any form a user
    // writes one; now and then anything at all.
    static const QString Numbers[] = {"42", "7", "-3", "1,234.56", "-0.01", "$12.50", "(3.00)", "0"};
    QString text = Samples[below(std::size(Samples))];
    if (slot.kind != Slot::Text && chance(75))
      text = chance(50) ? Numbers[below(std::size(Numbers))] : QString::number(below(100000)) + ".25";
    note("type " + describe(text) + " into " + slot.field->objectName() + " and leave by ...");
    QTest::mouseClick(slot.field, Qt::LeftButton);
    if (QApplication::focusWidget() != slot.field) return {};  // the field left before refused
    QTest::keyClick(slot.field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(slot.field, Qt::Key_Delete);
    else
      for (QChar c : text) QTest::sendKeyEvent(QTest::Click, slot.field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    if (!on->page->holdsEdits()) return {};  // the same text again

    // What the screen shows as the record is left, and where the record lies.
    QStringList shown;
    for (const Slot& s : on->places) shown << s.field->text();
    const fs::path book = window->state().Files.get(on->page->bookNumber()).path();
    shownThisMove_.insert(fs::weakly_canonical(book));  // whatever book the way out opens
    const std::int32_t number = on->current;
    kit::Page* page = on->page;
    const int tab = window->currentTab();

    QList<QAbstractButton*> ways;
    if (tab == kit::Tab::Receipts) {
      const receipts::ReceiptsPage& p = *window->receiptsPage;
      ways = {p.cmdPreciouscr, p.cmdNextAccount, p.cmdNewcr, p.cmdQuitCR, p.cmdDisplay, p.cmdEnd, p.cmdPostCR};
    } else if (tab == kit::Tab::Invoices) {
      const invoices::InvoicePage& p = *window->invoicePage;
      ways = {p.cmdPrevious, p.cmdNext, p.cmdNew, p.cmdClose};
    } else {
      const ledger::LedgerPage& p = *window->ledgerPage;
      ways = {p.cmdarPrevious, p.cmdarNext, p.cmdarNew, p.cmdarClose};
    }
    const QString typed = QString::fromStdString(lastMove_);
    switch (below(5)) {
      case 0: {
        QAbstractButton* button = ways[static_cast<qsizetype>(below(static_cast<std::size_t>(ways.size())))];
        if (!button->isEnabled()) return {};
        note(typed + " clicking " + button->objectName());
        click(button);
        break;
      }
      case 1: {
        const int other = static_cast<int>(below(static_cast<std::size_t>(window->SSTab1->count())));
        if (!window->tabsEnabled() || other == tab) return {};
        note(typed + " clicking tab " + QString::number(other));
        clickTab(other);
        break;
      }
      case 2:
        if (!window->tabsEnabled()) return {};
        note(typed + " Ctrl+Tab");
        pressCtrlTab();
        break;
      case 3: {
        QAction* command = pick(QList<QAction*>{window->mnuOpen, window->mnuOpenARL, window->mnuCashReceipts});
        note(typed + " the Files menu: " + command->text());
        openedThisMove_ = true;
        chooseFromFilesMenu(command);
        break;
      }
      default:
        note(typed + " Tab");
        QTest::keyClick(slot.field, Qt::Key_Tab);
        return {};  // the record stays on screen
    }
    return [this, page, shown, book, number, on = *on] {
      if (page->holdsEdits()) {
        ++recordsRefused_;
        EXPECT_EQ(ui.messages().size(), 1) << "an edited record was neither stored nor refused once: "
                                           << ui.messages().join(" | ").toStdString() << "; " << where();
        return;
      }
      ++recordsLeft_;
      std::string bytes;
      {
        const std::vector<unsigned char> all = testing_support::ReadBytes(book.string());
        const std::size_t at = static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(on.length);
        if (all.size() >= at + static_cast<std::size_t>(on.length)) bytes.assign(all.begin() + at, all.begin() + at + on.length);
      }
      ASSERT_FALSE(bytes.empty()) << "record " << number << " of " << book << " is gone; " << where();
      for (std::size_t i = 0; i < on.places.size(); ++i) {
        const Slot& slot = on.places[i];
        if (slot.kind == Slot::Text && !PlainText(shown[static_cast<qsizetype>(i)])) continue;
        EXPECT_TRUE(holds(bytes, slot, shown[static_cast<qsizetype>(i)]))
            << slot.field->objectName().toStdString() << " showed \"" << shown[static_cast<qsizetype>(i)].left(60).toStdString()
            << "\" as record " << number << " of " << book << " was left; " << where();
      }
    };
  }

  // Every box gets a random answer of its kind as it comes; a file dialog a name in the
  // test's folder, mostly of the kind it asks for (one of the books, or a new one), or a
  // cancel.
  void answerAtRandom(const Shown& box) {
    if (trace_) std::fprintf(stderr, "  shown %d: %s\n", static_cast<int>(box.kind), qPrintable(box.text.left(120)));
    switch (box.kind) {
      case Shown::Message: {
        static const kit::Answer YesNo[] = {kit::Answer::Yes, kit::Answer::No};
        static const kit::Answer RetryCancel[] = {kit::Answer::Retry, kit::Answer::Cancel};
        // A box that keeps coming back is given up on after a few answers.
        if (++boxesThisMove_ > 8) return;
        if ((box.style & 0x0F) == kit::MsgStyle::YesNo) ui.answers.push_back(YesNo[below(2)]);
        else if ((box.style & 0x0F) == kit::MsgStyle::RetryCancel) ui.answers.push_back(RetryCancel[below(2)]);
        else ui.answers.push_back(kit::Answer::Ok);
        return;
      }
      case Shown::Input:
        if (chance(80)) ui.inputs.push_back(chance(70) ? QString::number(below(12)) : randomText());
        if (trace_ && !ui.inputs.empty()) std::fprintf(stderr, "  answered %s\n", qPrintable(ui.inputs.back().left(60)));
        return;
      case Shown::FileDialog:
        if (chance(80)) ui.files.push_back(QString::fromStdString(dir.file(fileNameFor(box.dialog))));
        else ui.files.push_back(std::nullopt);
        if (trace_) std::fprintf(stderr, "  answered %s\n", qPrintable(ui.files.back().value_or("a cancel")));
        return;
      default:
        return;
    }
  }

  // The preselected filter's pattern ("*.iv") names the kind of file asked for.
  std::string fileNameFor(const kit::FileDialogSpec& dialog) {
    const QStringList parts = dialog.filter.split(u'|');
    const qsizetype at = 2 * (dialog.filterIndex - 1) + 1;
    QString extension = at < parts.size() ? parts[at].section(u'.', -1).remove(u'*') : QString();
    if (extension.isEmpty()) extension = QStringLiteral("txt");
    static const std::map<QString, std::string> Books = {
        {QStringLiteral("iv"), "sales.iv"}, {QStringLiteral("arl"), "customers.arl"}, {QStringLiteral("cr"), "cash.cr"}};
    // Now and then the user picks a file of another kind, which the tabs must refuse.
    static const std::string Anything[] = {"sales.iv", "customers.arl", "cash.cr", records::CompanyFileName};
    if (chance(10)) return Anything[below(std::size(Anything))];
    const auto book = Books.find(extension);
    if (book != Books.end() && chance(70)) return book->second;
    return "soak-" + std::to_string(below(2)) + "." + extension.toStdString();
  }

  // --- the checks ---------------------------------------------------------------------

  static std::int32_t RecordLengthOf(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".iv") return records::InvoiceRecord::Length;
    if (ext == ".arl") return records::LedgerRecord::Length;
    if (ext == ".cr") return records::CashReceiptRecord::Length;
    return 0;
  }
  static bool IsBook(const fs::path& path) {
    return RecordLengthOf(path) > 0 || path.filename() == records::CompanyFileName;
  }

  std::map<fs::path, std::string> readBooks() const {
    std::map<fs::path, std::string> books;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (!entry.is_regular_file() || !IsBook(entry.path())) continue;
      const std::vector<unsigned char> bytes = testing_support::ReadBytes(entry.path().string());
      books[entry.path()] = std::string(bytes.begin(), bytes.end());
    }
    return books;
  }

  fs::path inFolder(const std::string& name) const {
    if (name.empty()) return {};
    return fs::weakly_canonical(fs::path(name).is_absolute() ? fs::path(name) : dir.path() / name);
  }

  // The books a tab shows and writes. The journals and the schedule write nothing
  // themselves: their postings go through the ledger tab, which is then on screen.
  void addBooksOfTab(int tab, std::set<fs::path>& books) const {
    const kit::FormState& s = window->state();
    switch (tab) {
      case kit::Tab::Ledger: books.insert(inFolder(s.LedgerFileName)); break;
      case kit::Tab::Invoices: books.insert(inFolder(s.InvoiceFileName)); break;
      case kit::Tab::Receipts:
        books.insert(inFolder(s.ReceiptFileName));
        books.insert(inFolder(s.LedgerFileName));  // "Post Unposted…" writes the ledger here
        break;
      case kit::Tab::Journal: books.insert(inFolder(s.LedgerFileName)); break;
      case kit::Tab::Company: books.insert(inFolder(records::CompanyFileName)); break;
      default: break;
    }
  }

  void note(const QString& move) {
    lastMove_ = move.left(160).toStdString();
    std::snprintf(gMoveLine, sizeof gMoveLine, "soak: crashed at seed %llu, move %llu: %s\n",
                  static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(move_), lastMove_.c_str());
    if (trace_) std::fprintf(stderr, "%llu: %s\n", static_cast<unsigned long long>(move_), lastMove_.c_str());
  }

  static QString describe(const QString& text) {
    return text.size() <= 30 ? '"' + text + '"' : QStringLiteral("%1 characters").arg(text.size());
  }

  std::string where() const {
    std::ostringstream out;
    out << "seed " << seed_ << ", move " << move_ << " (" << lastMove_ << "); replay with QUILLMERE_SOAK_SEED=" << seed_
        << " QUILLMERE_SOAK_ACTIONS=" << move_;
    return out.str();
  }

  // The journals, the schedule and a posting's check of its answer read the books with
  // the record tabs' own numbers as cursor and count, and leave them where the reading
  // ended; a record tab sets them again when it is entered, before any record is shown or
  // stored. So a tab's numbers are held to 1..last while the tab is shown, which is when
  // its buttons and fields use them.
  void checkRecordNumbers(const char* page, int tab, std::int32_t current, std::int32_t last) {
    if (window->currentTab() != tab) return;
    EXPECT_TRUE(1 <= current && current <= last) << page << " is at record " << current << " of " << last << "; "
                                                  << where();
  }

  void checkAfterMove(const std::map<fs::path, std::string>& before, const std::set<fs::path>& onScreen) {
    QApplication::processEvents();
    const std::map<fs::path, std::string> after = readBooks();
    for (const auto& [path, bytes] : after) {
      const std::int32_t length = RecordLengthOf(path);
      if (length > 0) {
        EXPECT_EQ(bytes.size() % static_cast<std::size_t>(length), 0u)
            << path << " holds a partial record (" << bytes.size() << " bytes); " << where();
      }
      const auto old = before.find(path);
      const bool changed = old == before.end() || old->second != bytes;
      // The Files menu creates the book it opens when there is none yet.
      const bool createdEmpty = old == before.end() && bytes.empty() && openedThisMove_;
      if (changed && !createdEmpty && !onScreen.count(fs::weakly_canonical(path)))
        ADD_FAILURE() << path << " changed though it was not on screen; " << where();
    }
    for (const auto& [path, bytes] : before)
      EXPECT_TRUE(after.count(path)) << path << " is gone; " << where();

    const kit::FormState& s = window->state();
    checkRecordNumbers("the ledger", kit::Tab::Ledger, s.LedgerCurrentRecord, s.LedgerLastRecord);
    checkRecordNumbers("the invoice tab", kit::Tab::Invoices, s.InvoiceCurrentRecord, s.InvoiceLastRecord);
    checkRecordNumbers("the receipts tab", kit::Tab::Receipts, s.ReceiptCurrentRecord, s.ReceiptLastRecord);

    if (QWidget* focused = QApplication::focusWidget()) {
      EXPECT_TRUE(focused->isVisible()) << "the focus is in the hidden " << focused->objectName().toStdString() << "; "
                                        << where();
    }
  }

  std::mt19937_64 random_;
  std::uint64_t seed_ = 0;
  std::uint64_t move_ = 0;
  std::string lastMove_;
  bool trace_ = false;
  bool openedThisMove_ = false;
  int boxesThisMove_ = 0;
  std::set<fs::path> shownThisMove_;  // books of records typed into during the move
  int recordsLeft_ = 0;     // typed into, left and found in the book as shown
  int recordsRefused_ = 0;  // typed into, and the way out refused with one message
};

TEST_F(SoakTest, RandomMovesOnTheSampleBooksKeepEveryBookSound) {
  seed_ = FromEnvironment("QUILLMERE_SOAK_SEED", 1300);
  const std::uint64_t moves = FromEnvironment("QUILLMERE_SOAK_ACTIONS", DefaultActions);
  trace_ = FromEnvironment("QUILLMERE_SOAK_TRACE", 0) != 0;
  random_.seed(seed_);
  std::printf("soak: seed %llu, %llu moves\n", static_cast<unsigned long long>(seed_),
              static_cast<unsigned long long>(moves));
  std::fflush(stdout);
  const CrashReport crashReport;

  openBooks("sales.iv", "customers.arl", "cash.cr");
  ASSERT_FALSE(HasFailure());
  ui.beforeAnswer = [this](const Shown& box) { answerAtRandom(box); };

  std::set<int> tabsShown;
  QObject::connect(window->SSTab1, &QTabWidget::currentChanged, window.get(),
                   [&tabsShown](int tab) { tabsShown.insert(tab); });

  for (move_ = 1; move_ <= moves && !HasFailure(); ++move_) {
    ui.answers.clear();
    ui.inputs.clear();
    ui.files.clear();
    ui.clearShown();
    ui.cancelPrintDialog = chance(30);
    openedThisMove_ = false;
    boxesThisMove_ = 0;
    shownThisMove_.clear();
    tabsShown = {window->currentTab()};
    const std::map<fs::path, std::string> before = readBooks();
    std::set<fs::path> booksBefore;
    addBooksOfTab(window->currentTab(), booksBefore);

    std::function<void()> checkLeftRecord;
    switch (below(11)) {
      case 0: case 1: case 2: typeSomewhere(); break;
      case 3: case 4: pressKey(); break;
      case 5: case 6: clickButton(); break;
      case 7: case 8: changeTab(); break;
      case 9: checkLeftRecord = typeAndLeave(); break;
      default: useGrid(); break;
    }

    // On screen during the move: every tab shown, with the books it held before the move
    // and holds now (the Files menu may have chosen another).
    std::set<fs::path> onScreen = booksBefore;
    tabsShown.insert(window->currentTab());
    for (int tab : tabsShown) addBooksOfTab(tab, onScreen);
    onScreen.insert(shownThisMove_.begin(), shownThisMove_.end());
    onScreen.erase(fs::path());
    checkAfterMove(before, onScreen);
    if (checkLeftRecord) checkLeftRecord();
  }
  std::printf("soak: %llu moves made; %d records typed into were left and found as shown, %d refused\n",
              static_cast<unsigned long long>(move_ - 1), recordsLeft_, recordsRefused_);
}

}  // namespace

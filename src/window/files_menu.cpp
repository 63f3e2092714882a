// The Files menu: choosing the three books, and Exit.
#include "kit/file_errors.h"
#include "records/file_error.h"
#include "records/file_table.h"
#include "window/frm_ar.h"

namespace window {
namespace {

// What differs between the three open commands.
struct OpenCommand {
  kit::FileDialogSpec dialog;
  QString& dialogFileName;
  bool closeAllFirst;
  records::OpenedFile (*open)(records::FileTable&, const std::string&);
};

}  // namespace

kit::FileDialogSpec frmAR::CommonDialog1() {
  return {tr("Open Invoice File"), 4,
          QStringLiteral("All Files (*.*)|*.*|Invoice File (*.iv)|*.iv|AR Ledger File (*.arl)|*.arl|"
                         "Cash Receipts (*.cr)|*.cr|"),
          2, false};
}

kit::FileDialogSpec frmAR::CommonDialog2() {
  return {tr("Open Accounts Receivable Ledger File"), 4,
          QStringLiteral("All Files (*.*)|*.*|AR Ledger File (*.arl)|*.arl|Invoice Files (*.iv)|*.iv*"), 2, false};
}

kit::FileDialogSpec frmAR::CommonDialog3() {
  return {QString(), 4,
          QStringLiteral("All Files (*.*)|*.*|Invoice Files (*.iv)|*.iv*|AR Ledger File (*.arl)|*.arl|"
                         "Cash Receipts File (*.cr)|*.cr|"),
          4, false};
}

// Shared by the three open commands: show the dialog (a cancel keeps the name chosen
// before, which is then opened again), close first where asked, open the file and
// remember its path; any failure ends the command there. Returns the path opened.
static std::optional<std::string> RunOpenCommand(frmAR& window, const OpenCommand& command) {
  kit::FormState& s = window.state();
  if (auto chosen = window.ui().fileDialog(command.dialog, command.dialogFileName)) command.dialogFileName = *chosen;
  const std::string path = command.dialogFileName.toStdString();
  if (path.empty()) return std::nullopt;
  // A tab showing a record would go on writing into whatever file was opened last: leave
  // it (its field handlers still store into its own file) before any file is closed.
  if (window.currentTab() != kit::Tab::Title && window.currentTab() != kit::Tab::Company) window.SelectFrontTab();
  if (command.closeAllFirst) s.Files.closeAll();
  try {
    const records::OpenedFile opened = command.open(s.Files, path);
    s.FileNumber = opened.number;
    return path;
  } catch (const records::BookInUse& e) {
    // Not silent: the user could not tell why the book does not open, and the other
    // window is where to go on with it.
    window.ui().messageBox(kit::BookInUseMessage(e.path()), kit::MsgStyle::Critical);
    return std::nullopt;
  } catch (const records::FileError&) {
    return std::nullopt;  // the command ends silently; the path is not remembered
  }
}

void frmAR::mnuOpen_Click() {
  const auto path =
      RunOpenCommand(*this, {CommonDialog1(), CommonDialog1FileName, !state_.FileName.empty(), &records::OpenFile});
  if (!path) return;
  state_.InvoiceRecordLength = records::InvoiceRecord::Length;
  state_.InvoiceFileName = *path;
  enableTabsWhenAllBooksChosen();
}

void frmAR::mnuOpenARL_Click() {
  const auto path = RunOpenCommand(
      *this, {CommonDialog2(), CommonDialog2FileName, !state_.LedgerFileName.empty(), &records::OpenARLFile});
  if (!path) return;
  state_.LedgerRecordLength = records::LedgerRecord::Length;
  state_.LedgerFileName = *path;
  enableTabsWhenAllBooksChosen();
}

void frmAR::mnuCashReceipts_Click() {
  const auto path = RunOpenCommand(*this, {CommonDialog3(), CommonDialog3FileName, false, &records::OpenCRFile});
  if (!path) return;
  state_.ReceiptRecordLength = records::CashReceiptRecord::Length;
  state_.ReceiptFileName = *path;
  enableTabsWhenAllBooksChosen();
}

void frmAR::enableTabsWhenAllBooksChosen() {
  if (!state_.InvoiceFileName.empty() && !state_.LedgerFileName.empty() && !state_.ReceiptFileName.empty())
    setTabsEnabled(true);
}

void frmAR::mnuExit_Click() {
  if (!mayClose()) return;
  shutDown();
  ui_.endProgram();
}

}  // namespace window

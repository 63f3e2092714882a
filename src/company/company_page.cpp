/*
 * Builds the company form and saves it: a click copies the fields into the shared FormState, then
 * writes the company file from that state. A successful save disables the button, and leaving the
 * zip field enables it again.
 */
#include "company/company_page.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "kit/file_errors.h"
#include "kit/widgets.h"
#include "records/company_file.h"
#include "records/file_error.h"

namespace company {

CompanyPage::CompanyPage(kit::Shell& window) : kit::Page(window) {
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  page->addLayout(grid);
  txtCompanyName = kit::MakeField(this, "txtCompanyName", tr("Name"), 60);
  txtCompanyAddress = kit::MakeField(this, "txtCompanyAddress", tr("Address"));
  txtCompanyCity = kit::MakeField(this, "txtCompanyCity", tr("City"));
  txtCompanyState = kit::MakeField(this, "txtCompanyState", tr("State"));
  txtCompanyZip = kit::MakeField(this, "txtCompanyZip", tr("Zip Code"));
  const std::pair<const char*, QString> captions[] = {
      {"Label1", tr("Name")}, {"Label2", tr("Address")}, {"Label3", tr("City")},
      {"Label4", tr("State")}, {"Label5", tr("Zip Code")},
  };
  // The order must match captions, since the loop pairs label and field by index and uses the same
  // index as the grid row.
  QLineEdit* fields[] = {txtCompanyName, txtCompanyAddress, txtCompanyCity, txtCompanyState, txtCompanyZip};
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(kit::MakeLabel(this, captions[i].first, captions[i].second, fields[i]), i, 0);
    grid->addWidget(fields[i], i, 1);
  }
  grid->setColumnStretch(1, 1);
  cmdSave = kit::MakeButton(this, "cmdSave", tr("&Save"));
  grid->addWidget(cmdSave, 5, 1, Qt::AlignLeft);
  page->addStretch();
  kit::SetTabOrder({txtCompanyName, txtCompanyAddress, txtCompanyCity, txtCompanyState, txtCompanyZip, cmdSave});

  // The handlers are wired through Page, so they run guarded, and the zip field's handler is also
  // silent while the focus gate is shut.
  onClick(cmdSave, [this] { cmdSave_Click(); });
  onLostFocus(txtCompanyZip, [this] { txtCompanyZip_LostFocus(); });
}

kit::FileDialogSpec CompanyPage::CommonDialog6() {
  return {QString(), 4, QStringLiteral("All Files (*.*)"), 1, true};
}

void CompanyPage::cmdSave_Click() {
  // The dialog's answer, a path or a cancel, does not change what is saved: the
  // letterhead always goes to the company file in the working folder.
  if (auto chosen = ui().fileDialog(CommonDialog6(), CommonDialog6FileName)) CommonDialog6FileName = *chosen;

  // The state takes the new values before the write, so it keeps them even when the file cannot be
  // written.
  kit::FormState& s = state();
  s.FileName = records::CompanyFileName;
  s.CompanyName = kit::Text(txtCompanyName);
  s.CompanyAddress = kit::Text(txtCompanyAddress);
  s.CompanyCity = kit::Text(txtCompanyCity);
  s.CompanyState = kit::Text(txtCompanyState);
  s.CompanyZip = kit::Text(txtCompanyZip);
  try {
    records::WriteCompanyFile(s.FileName,
                              {s.CompanyName, s.CompanyAddress, s.CompanyCity, s.CompanyState, s.CompanyZip},
                              s.Files.sys());
  } catch (const records::FileError& e) {
    // The old company file is untouched; the button stays enabled for another try.
    ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    // Returning here skips the disabling below.
    return;
  }
  cmdSave->setEnabled(false);
}

// Runs at every departure from the zip field, even if its text is unchanged.
void CompanyPage::txtCompanyZip_LostFocus() { cmdSave->setEnabled(true); }

}  // namespace company

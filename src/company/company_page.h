// The "Company /Customer Info." tab: the company's own name and address, saved to the
// company file that the invoice tab reads its letterhead from.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kit/page.h"

namespace company {

class CompanyPage : public kit::Page {
  Q_OBJECT
 public:
  explicit CompanyPage(kit::Shell& window);

  void cmdSave_Click();
  void txtCompanyZip_LostFocus();

  // The save dialog's setup and the name it returned last.
  static kit::FileDialogSpec CommonDialog6();
  QString CommonDialog6FileName;

  QLineEdit* txtCompanyName;
  QLineEdit* txtCompanyAddress;
  QLineEdit* txtCompanyCity;
  QLineEdit* txtCompanyState;
  QLineEdit* txtCompanyZip;
  QPushButton* cmdSave;
};

}  // namespace company

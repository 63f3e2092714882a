// Small builders for the controls of the pages: every control gets its program name as
// objectName; every text field an accessible name that tells it apart on its tab; every
// label its buddy.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <initializer_list>

namespace kit {

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& accessibleName, int maxLength = 0);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy = nullptr);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);

// Computed fields (totals, balances) are shown, not typed: read-only and no Tab stop. A
// click still puts the cursor there to select and copy, and a screen reader still reads
// them by their accessible names, as read-only text.
void ShowComputed(std::initializer_list<QLineEdit*> fields);

// While `control` is disabled, its accessible description and tooltip say `why`, so a
// screen reader (and the mouse pointer) tells the user what makes it available.
void ExplainWhileDisabled(QWidget* control, const QString& why);

// Fields that hold amounts or counts show them aligned right, as accounting programs do;
// texts stay left.
void AlignAsNumbers(std::initializer_list<QLineEdit*> fields);

// Chains the Tab-key order through the widgets in the order given.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

// Field text as UTF-8 and back.
std::string Text(const QLineEdit* field);
void SetText(QLineEdit* field, const std::string& utf8);

}  // namespace kit

/*
 * Maps the UiServices calls onto Qt: message boxes run modally over parent_, the beep goes to
 * QApplication, and the wait cursor is an application-wide override cursor.
 */
#include "app/qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// The length comes from the view, so the text need not end in a null.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

void QtUiServices::ShowMessage(std::u16string_view text, std::u16string_view title,
                               MessageIcon icon) {
  // Any icon other than error or exclamation shows no icon.
  const QMessageBox::Icon qtIcon = icon == MessageIcon::kError         ? QMessageBox::Critical
                                   : icon == MessageIcon::kExclamation ? QMessageBox::Warning
                                                                       : QMessageBox::NoIcon;
  QMessageBox box(qtIcon, ToQString(title), ToQString(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtUiServices::Ask(std::u16string_view text, std::u16string_view title) {
  QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  // No is the default, so Enter alone declines.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtUiServices::Beep() { QApplication::beep(); }

// Override cursors stack, so each Begin needs its own End.
void QtUiServices::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUiServices::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

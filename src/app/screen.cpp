#include "app/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Screen::Screen(QWidget* titleHolder, QWidget* parent) : QDialog(parent), titleHolder_(titleHolder) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  content_ = new QVBoxLayout();
  content_->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(content_, 1);
}

void Screen::setVisible(bool visible) {
  // Placed by the client area, which is known even before the window manager has framed
  // the window (the start's Select Map); the frames then coincide too. Qt's own centring
  // guesses the frames and came out a title bar too high.
  if (QWidget* parent = parentWidget(); visible && parent != nullptr) {
    QWidget* covered = parent->window();
    setGeometry(covered->geometry());
  }
  QDialog::setVisible(visible);
}

void Screen::PostCommand(int command) {
  QMetaObject::invokeMethod(this, [this, command] { Command(command); }, Qt::QueuedConnection);
}

namespace {

const QColor kButtonColour(0, 0, 153);

// Check boxes are buttons here: white text on the button colour. The style draws their
// text in the window colours, so those are the ones set.
void ButtonColours(QCheckBox* box) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, kButtonColour);
  palette.setColor(QPalette::WindowText, Qt::white);
  box->setPalette(palette);
  box->setAutoFillBackground(true);
}

}  // namespace

void Screen::InitScreen(const QString& title, BarKind bar, bool grey) {
  setWindowTitle(title);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, grey ? QColor(192, 192, 192) : QColor(Qt::white));
  palette.setColor(QPalette::WindowText, grey ? QColor(128, 128, 0) : QColor(Qt::black));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, QColor(0, 0, 255));
  palette.setColor(QPalette::Button, kButtonColour);
  palette.setColor(QPalette::ButtonText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  for (QCheckBox* box : findChildren<QCheckBox*>()) ButtonColours(box);
  bar_ = new MenuBar(bar, [this](int command) { Command(command); }, this);
  bar_->setPalette(QWidget::palette());
  static_cast<QVBoxLayout*>(layout())->addWidget(bar_);
  if (titleHolder_ != nullptr) titleHolder_->setWindowTitle(title);
  // Full screen, as every screen is: as large as the window it covers.
  if (parentWidget() != nullptr) resize(parentWidget()->size());
}

void Screen::CleanupScreen() {
  for (auto& [control, font] : boldControls_) control->setFont(font);
  boldControls_.clear();
  if (titleHolder_ != nullptr) titleHolder_->setWindowTitle(QString::fromUtf16(kProgramTitle));
}

void Screen::BlackOnWhite(QWidget* box) {
  // A combo box that cannot be typed into is drawn as a button: those colours too.
  QPalette palette = box->palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) {
    palette.setColor(role, Qt::white);
  }
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, Qt::black);
  }
  box->setPalette(palette);
}

void Screen::MakeBold(QWidget* control) {
  boldControls_.emplace_back(control, control->font());
  QFont bold = control->font();
  bold.setWeight(QFont::Bold);
  control->setFont(bold);
}

void Screen::RestoreFont(QWidget* control) {
  for (auto it = boldControls_.begin(); it != boldControls_.end(); ++it) {
    if (it->first != control) continue;
    control->setFont(it->second);
    boldControls_.erase(it);
    return;
  }
}

bool SelectByData(QListWidget* list, int value) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->data(Qt::UserRole).toInt() == value) {
      list->setCurrentRow(i);
      return true;
    }
  }
  return false;
}

bool SelectByData(QComboBox* box, int value) {
  const int index = box->findData(value);
  if (index < 0) return false;
  box->setCurrentIndex(index);
  return true;
}

QLabel* Screen::NewProblemLabel() {
  auto* label = new QLabel(this);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
  label->setPalette(palette);
  label->hide();
  return label;
}

// Screen: the frame every secondary screen shares. A modal dialog with the screen's
// button bar at the bottom, a white or light-grey background, its title in the main
// window's title while it is open, bold texts, and as large as the window it covers;
// each screen has one command entry.
#pragma once

#include <QDialog>

#include "app/menu_bar.h"

class QComboBox;
class QLabel;
class QListWidget;
class QVBoxLayout;

inline constexpr char16_t kProgramTitle[] = u"Mivo";

class Screen : public QDialog {
  Q_OBJECT

 public:
  // `titleHolder` is the window whose title shows the screen's title (the main window).
  Screen(QWidget* titleHolder, QWidget* parent);

  // The screen's command entry: buttons, keys and tests send their numbers here.
  virtual void Command(int command) = 0;
  // Queued: runs from the event loop after the current command.
  void PostCommand(int command);

  MenuBar* bar() const { return bar_; }

  // Shown over the window it belongs to: same frame position, same size.
  void setVisible(bool visible) override;

 protected:
  // Colours, the bar and the title. The content goes into contentLayout().
  void InitScreen(const QString& title, BarKind bar, bool grey);
  // The title goes back to "Mivo" and bold texts get their own fonts back.
  void CleanupScreen();
  void MakeBold(QWidget* control);
  void RestoreFont(QWidget* control);
  // Edit and list boxes (combo boxes included) of screens whose boxes are black on white.
  static void BlackOnWhite(QWidget* box);
  // A hidden, word-wrapped label in dark red for saying what went wrong on the screen.
  QLabel* NewProblemLabel();
  QVBoxLayout* contentLayout() const { return content_; }

 private:
  QWidget* titleHolder_;
  MenuBar* bar_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  std::vector<std::pair<QWidget*, QFont>> boldControls_;
};

// Selects the first item whose data equals `value`; false when there is none.
bool SelectByData(QListWidget* list, int value);
bool SelectByData(QComboBox* box, int value);

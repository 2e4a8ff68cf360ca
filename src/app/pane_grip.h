// PaneGrip: the handle along the top of the information pane. It shows that the pane
// can be made taller or shorter (a ridge of dots, the up-down cursor); the main window
// reads the drag on it.
#pragma once

#include <QWidget>

inline constexpr int kPaneGripHeight = 7;  // logical pixels
inline constexpr char16_t kPaneGripTip[] = u"Drag to make the pane taller or shorter";

class PaneGrip : public QWidget {
  Q_OBJECT

 public:
  explicit PaneGrip(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

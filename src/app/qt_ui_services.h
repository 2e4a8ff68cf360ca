// The UI services of the viewer: real message boxes, the system beep, the wait cursor.
#pragma once

#include "platform/ui_services.h"

class QWidget;

class QtUiServices : public UiServices {
 public:
  // Boxes are owned by `parent` (may be null).
  explicit QtUiServices(QWidget* parent) : parent_(parent) {}
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  bool Ask(std::u16string_view text, std::u16string_view title) override;
  void Beep() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;

 private:
  QWidget* parent_;
};

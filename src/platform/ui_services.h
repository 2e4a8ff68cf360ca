// The user-interface services the core calls: message boxes, the system beep and the
// wait cursor. The viewer implements them with its widgets; tests record the calls
// instead of blocking on a box nobody can close.
#pragma once

#include <string_view>

enum class MessageIcon {
  kNone,         // plain box
  kError,        // stop sign
  kExclamation,  // warning triangle
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  // A modal box with one OK button; returns when it is closed.
  virtual void ShowMessage(std::u16string_view text, std::u16string_view title,
                           MessageIcon icon) = 0;
  // A modal question with Yes and No (No is the default); true for Yes.
  virtual bool Ask(std::u16string_view text, std::u16string_view title) = 0;
  virtual void Beep() = 0;
  // Shown from Begin to End; the calls nest.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
};

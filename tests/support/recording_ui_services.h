// UiServices for tests: remembers every message box and beep, and the wait cursor's
// depth, instead of showing anything.
#pragma once

#include <string>
#include <vector>

#include "platform/ui_services.h"
#include "platform/wide_text.h"

class RecordingUiServices : public UiServices {
 public:
  struct Message {
    std::string text, title;  // UTF-8
    MessageIcon icon;
  };

  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override {
    messages.push_back({ToUtf8(text), ToUtf8(title), icon});
  }
  // Records the question and gives `answer`.
  bool Ask(std::u16string_view text, std::u16string_view title) override {
    questions.push_back({ToUtf8(text), ToUtf8(title), MessageIcon::kNone});
    return answer;
  }
  void Beep() override { ++beeps; }
  void BeginWaitCursor() override { ++waitDepth; }
  void EndWaitCursor() override { --waitDepth; }

  std::vector<Message> messages;
  std::vector<Message> questions;
  bool answer = true;
  int beeps = 0;
  int waitDepth = 0;
};

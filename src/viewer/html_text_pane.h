// An HtmlPane without a window: keeps the pieces of the current page in order.
// mivo-tool prints pages from it; tests compare its pieces word for word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/html_pane.h"

class HtmlTextPane : public HtmlPane {
 public:
  void Clear() override {
    pieces_.clear();
    complete_ = false;
  }
  void AddText(std::u16string_view html) override { pieces_.emplace_back(html); }
  void EndOfSource() override { complete_ = true; }
  void Blank() override { Clear(); }

  // The pieces since the last Clear, in the order they arrived.
  const std::vector<std::u16string>& pieces() const { return pieces_; }
  // The page source: every piece concatenated.
  std::u16string Text() const {
    std::u16string text;
    for (const std::u16string& piece : pieces_) text += piece;
    return text;
  }
  // EndOfSource has been called since the last Clear.
  bool complete() const { return complete_; }

 private:
  std::vector<std::u16string> pieces_;
  bool complete_ = false;
};

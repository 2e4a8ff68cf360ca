// The HTML viewer pane as the core sees it: a control that takes HTML source in
// pieces and lays the page out once the source is complete. The window side wraps
// its text browser in this interface; mivo-tool and the tests collect the pieces.
// Every page is BeginPage, any number of AddHtml calls in reading order, EndPage.
#pragma once

#include <string_view>

class HtmlPane {
 public:
  virtual ~HtmlPane() = default;
  // The page becomes empty.
  virtual void Clear() = 0;
  // Appends HTML source to the page, as it stands (texts from the map unescaped).
  virtual void AddText(std::u16string_view html) = 0;
  // The source is complete: the page is laid out and shown.
  virtual void EndOfSource() = 0;
  // Empties the control before a new lookup (Search and Information screens).
  virtual void Blank() = 0;
};

// Clears the pane and writes the frame every page opens with.
void BeginPage(HtmlPane& pane);
// One piece of the page.
void AddHtml(HtmlPane& pane, std::u16string_view html);
// Closes the frame and completes the page.
void EndPage(HtmlPane& pane);

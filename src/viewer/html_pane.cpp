/*
 * Wraps each page's pieces in the fixed opening and closing HTML, then tells the pane its source
 * is complete.
 */
#include "viewer/html_pane.h"

#include "viewer/html_page_texts.h"

void BeginPage(HtmlPane& pane) {
  pane.Clear();
  pane.AddText(kPageStyle);
  pane.AddText(kPageBody);
  pane.AddText(kPageFont);
}

void AddHtml(HtmlPane& pane, std::u16string_view html) { pane.AddText(html); }

void EndPage(HtmlPane& pane) {
  pane.AddText(kPageEnd);
  pane.EndOfSource();
}

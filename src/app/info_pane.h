// InfoPane: the HTML viewer on a text browser. Pieces of source collect until the end
// of source; then the page is laid out once. A tapped link is reported, not followed.
#pragma once

#include <QString>
#include <QTextBrowser>

#include "viewer/html_pane.h"

class InfoPane : public QTextBrowser, public HtmlPane {
  Q_OBJECT

 public:
  explicit InfoPane(QWidget* parent = nullptr);

  void Clear() override;
  void AddText(std::u16string_view html) override;
  void EndOfSource() override;
  void Blank() override;

  // The source of the page being written or last completed.
  const QString& source() const { return source_; }
  // The height of a page of one line in the pane's font, its top margin included (pages
  // have none below): what the pane needs to show one line whole, and nothing more.
  int OneLinePageHeight() const;

 signals:
  // A link of the page was tapped; `target` is its address as written.
  void linkTapped(const QString& target);

 private:
  QString source_;
  // OneLinePageHeight for what shapes it (font, style, margin, screen resolution): laying
  // a page out costs more than everything else a window layout does.
  mutable QString lineHeightKey_;
  mutable int lineHeight_ = 0;
};

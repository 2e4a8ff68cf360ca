#include "app/info_pane.h"

InfoPane::InfoPane(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::Box);
  // Pages are black on white wherever the pane sits; set here, the screens' list colours
  // do not reach it.
  QPalette page = palette();
  page.setColor(QPalette::Text, Qt::black);
  page.setColor(QPalette::Base, Qt::white);
  setPalette(page);
  connect(this, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { emit linkTapped(url.toString()); });
}

void InfoPane::Clear() {
  source_.clear();
  QTextBrowser::clear();
}

void InfoPane::AddText(std::u16string_view html) {
  source_ += QString::fromUtf16(html.data(), static_cast<qsizetype>(html.size()));
}

void InfoPane::EndOfSource() { setHtml(source_); }

void InfoPane::Blank() { Clear(); }

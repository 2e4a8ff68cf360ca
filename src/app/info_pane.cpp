#include "app/info_pane.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QtMath>

#include "viewer/html_page_texts.h"

namespace {

// Pages set their small font with a font tag, which Qt's reader closes at the first
// block (a centred heading), leaving the rest at the pane's size. The body carries the
// same size, so that the whole page is at one size.
constexpr char kPageSizeStyle[] = "body { font-size: small }";

QString FromText(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A page ends at its last line: with a margin below it, a pane sized to whole lines
// shows the top of the next line in that margin, and a page that fits only without
// the margin gets a scroll bar.
void DropBottomMargin(QTextDocument& page) {
  QTextFrameFormat format = page.rootFrame()->frameFormat();
  format.setBottomMargin(0);
  page.rootFrame()->setFrameFormat(format);
}

}  // namespace

InfoPane::InfoPane(QWidget* parent) : QTextBrowser(parent) {
  document()->setDefaultStyleSheet(QString::fromLatin1(kPageSizeStyle));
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

void InfoPane::AddText(std::u16string_view html) { source_ += FromText(html); }

int InfoPane::OneLinePageHeight() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QString key = document()->defaultFont().key() + u'|' +
                      document()->defaultStyleSheet() + u'|' +
                      QString::number(document()->documentMargin()) + u'|' +
                      QString::number(screen != nullptr ? screen->logicalDotsPerInchY() : 0);
  if (key == lineHeightKey_) return lineHeight_;
  QTextDocument page;
  page.setDefaultFont(document()->defaultFont());
  page.setDefaultStyleSheet(document()->defaultStyleSheet());
  page.setDocumentMargin(document()->documentMargin());
  page.setHtml(FromText(kPageStyle) + FromText(kPageBody) + FromText(kPageFont) +
               QStringLiteral("Xg") + FromText(kPageEnd));
  DropBottomMargin(page);
  lineHeightKey_ = key;
  lineHeight_ = qCeil(page.size().height());
  return lineHeight_;
}

void InfoPane::EndOfSource() {
  setHtml(source_);
  DropBottomMargin(*document());
}

void InfoPane::Blank() { Clear(); }

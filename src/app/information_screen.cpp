/*
 * Shows one information page at a time. The constructor lays out the title box and the InfoPane
 * and queues kLookupFillAll. FillTitles builds the sorted box, each item holding its Information
 * pointer, and selects the first title that starts with the remembered title_; ShowPage then
 * renders that item's page. A changed title re-renders through kLookupFillList. Leaving by any
 * button stores the current page in map_.informationCategory, which the next constructor reads to
 * open on it again.
 */
#include "app/information_screen.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/info_pane.h"
#include "database/map.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/html_pane.h"
#include "viewer/lookup_lists.h"

namespace {

// Items carry the Information pointer as void* in their data; an item without such data gives
// null.
Information* PageOf(const QComboBox& box, int index) {
  return static_cast<Information*>(box.itemData(index).value<void*>());
}

}  // namespace

InformationScreen::InformationScreen(AppState& state, UiServices& ui, QWidget* titleHolder,
                                     QWidget* parent)
    : LookupScreen(state, ui, titleHolder, parent),
      map_(*state.currentMap),
      titles_(new QComboBox(this)),
      page_(new InfoPane(this)) {
  contentLayout()->addWidget(titles_);
  contentLayout()->addWidget(page_, 1);
  InitLookup(QString::fromUtf16(kInformationTitle), IDM_INFORMATION);
  MakeBold(titles_);
  if (map_.informationCategory != nullptr) {
    // Seeds title_ with the page last remembered, so that FillTitles selects it.
    title_ = QString::fromUtf16(map_.informationCategory->title);
  }
  // FillTitles blocks signals, so only changes after the fill store the title and re-render.
  connect(titles_, &QComboBox::currentIndexChanged, this, [this] {
    title_ = titles_->currentText();
    Command(kLookupFillList);
  });
  connect(titles_, &QComboBox::activated, this, [this] { page_->setFocus(); });
  // Queued rather than run here, so the fill happens after construction.
  PostCommand(kLookupFillAll);
}

void InformationScreen::Command(int command) {
  switch (command) {
    case kLookupFillAll:
      FillTitles();
      ShowPage();
      break;
    case kLookupFillList:
      ShowPage();
      break;
    case IDM_OK:
    case IDM_CANCEL:
      RememberEntry();
      Finish(kLookupBackResult);
      break;
    case IDM_BROWSE:
      RememberEntry();
      SwitchTo(kLookupBrowse);
      break;
    case IDM_SEARCH:
      RememberEntry();
      SwitchTo(kLookupSearch);
      break;
    case IDM_GOTO:
      // An information page has no place to go to, so Goto only beeps.
      ui_.Beep();
      break;
    case IDM_INFORMATION:
      PressOwnButton();
      break;
    case IDM_CLEANUP:
      CleanupScreen();
      break;
    default:
      break;
  }
}

void InformationScreen::FillTitles() {
  // Blocked so that clearing and adding items do not emit currentIndexChanged and overwrite title_
  // during the fill.
  const QSignalBlocker quiet(titles_);
  titles_->clear();
  // keep owns the strings that the string views passed to FirstStartingWith point into.
  std::vector<std::u16string> keep;
  for (Information* page : SortedInformation(map_)) {
    titles_->addItem(QString::fromUtf16(page->title),
                     QVariant::fromValue(static_cast<void*>(page)));
    keep.emplace_back(View(page->title));
  }
  const int found = FirstStartingWith({keep.begin(), keep.end()}, title_.toStdU16String());
  // No matching title falls back to the first page; with no pages, ShowPage's index check leaves
  // the pane blank.
  titles_->setCurrentIndex(found >= 0 ? found : 0);
}

void InformationScreen::ShowPage() {
  page_->Blank();
  if (const int index = titles_->currentIndex(); index >= 0) {
    if (const Information* entry = PageOf(*titles_, index)) {
      BeginPage(*page_);
      AddHtml(*page_, View(entry->page));
      EndPage(*page_);
    }
  }
  page_->setFocus();
}

// Only a valid index is remembered; an empty box keeps the previous informationCategory.
void InformationScreen::RememberEntry() {
  if (const int index = titles_->currentIndex(); index >= 0) {
    map_.informationCategory = PageOf(*titles_, index);
  }
}

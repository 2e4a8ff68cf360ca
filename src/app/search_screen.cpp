/*
 * Lays out the search text and Go button above the shared place list and details, and routes Enter
 * in the text, the button and a completer pick to Go. Go keeps the text and ends the screen when
 * the text is co-ordinates. Otherwise it lists what Find returns with the first row highlighted,
 * or shows a no-match page and beeps. Find tries the plain name search first and falls back to
 * ForgivingSearch over places_.
 */
#include "app/search_screen.h"

#include <cstdint>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/info_pane.h"
#include "app/place_completer.h"
#include "database/forgiving_search.h"
#include "database/map.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/html_pane.h"
#include "viewer/lookup_lists.h"
#include "viewer/typed_coordinates.h"

SearchScreen::SearchScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent)
    : PlaceListScreen(state, ui, true, titleHolder, parent),
      text_(new QLineEdit(this)),
      go_(new QPushButton(QString::fromUtf16(kGoText), this)) {
  auto* row = new QHBoxLayout();
  row->setSpacing(2);
  row->addWidget(text_, 1);
  row->addWidget(go_);
  contentLayout()->addLayout(row);
  contentLayout()->addWidget(list_, 3);
  contentLayout()->addWidget(details_, 2);
  InitLookup(QString::fromUtf16(kSearchTitle), IDM_SEARCH);
  MakeBold(text_);
  MakeBold(go_);
  // Enter in the text searches; Enter in the list goes to the place, so the button
  // must not take every Enter of the screen.
  go_->setAutoDefault(false);
  go_->setDefault(false);
  connect(go_, &QPushButton::clicked, this, [this] { Command(IDM_GO); });
  connect(text_, &QLineEdit::returnPressed, this, [this] { Command(IDM_GO); });
  // As the rider types, the best matches drop down; picking one lists it, highlighted.
  places_ = SearchLocations(map_, u"", SIZE_MAX);
  completer_ = new PlaceCompleter(
      text_,
      [this](int index) {
        // Go relists from the current text and highlights the first row; the loop then moves the
        // highlight to the picked place's row when that row is listed.
        Location* chosen = places_[static_cast<size_t>(index)];
        Go();
        for (int row = 0; row < list_->count(); ++row)
          if (list_->item(row)->data(Qt::UserRole).value<void*>() == chosen) SelectRow(row);
      },
      this);
  std::vector<std::u16string> names;
  for (const Location* place : places_) names.emplace_back(place->name);
  completer_->SetNames(std::move(names));
  // One character less than kSearchTextChars, the size Go passes when it copies the text into the
  // kept buffer.
  text_->setMaxLength(kSearchTextChars - 1);
  text_->setText(QString::fromUtf16(KeptSearchText()));
  text_->selectAll();
  text_->setFocus();
}

void SearchScreen::Command(int command) {
  switch (command) {
    case IDM_GO:
      Go();
      break;
    case IDM_SEARCH:
      PressOwnButton();
      break;
    case IDM_BROWSE:
      RememberSelection();
      SwitchTo(kLookupBrowse);
      break;
    default:
      PlaceCommand(command);
      break;
  }
}

void SearchScreen::Go() {
  char16_t* kept = KeptSearchText();
  CopyText(kept, kSearchTextChars, text_->text().toStdU16String());
  if (ParseTypedCoordinates(kept, &state_.typedLatitude, &state_.typedLongitude)) {
    Finish(kLookupTypedResult);
    return;
  }
  ui_.BeginWaitCursor();
  const std::vector<Location*> found = Find(kept);
  // false keeps the order Find made: sorted by name, or best match first.
  SetLocations(found, false);
  // SetLocations blocks signals, so the previous place's page is cleared here.
  details_->Blank();
  if (found.empty()) {
    BeginPage(*details_);
    AddHtml(*details_, kNoPlacesMatch);
    EndPage(*details_);
    ui_.Beep();
  } else {
    list_->setFocus();
    SelectRow(0);
  }
  ui_.EndWaitCursor();
  // Reaching the limit counts as cut short, so the message also shows when exactly kSearchLimit
  // places match.
  if (found.size() >= static_cast<size_t>(kSearchLimit)) {
    ui_.Beep();
    ui_.ShowMessage(kSearchLimitedText, kProgramTitle, MessageIcon::kNone);
  }
}

std::vector<Location*> SearchScreen::Find(std::u16string_view text) const {
  std::vector<Location*> found = SearchLocations(map_, text);
  SortByName(found);
  // Forgiving matches keep their best-first order and are not sorted.
  if (found.empty()) found = ForgivingSearch(places_, text, kSearchLimit);
  return found;
}

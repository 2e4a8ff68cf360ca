#include "app/search_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/info_pane.h"
#include "database/map.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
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
  const std::vector<Location*> found = SearchLocations(map_, kept);
  SetLocations(found);
  details_->Blank();
  if (found.empty()) {
    ui_.Beep();
  } else {
    list_->setFocus();
    SelectRow(0);
  }
  ui_.EndWaitCursor();
  if (found.size() >= static_cast<size_t>(kSearchLimit)) {
    ui_.Beep();
    ui_.ShowMessage(kSearchLimitedText, kProgramTitle, MessageIcon::kNone);
  }
}

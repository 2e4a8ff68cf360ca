/*
 * Builds the place list and details pane that the lookup screens share. Each row carries a pointer
 * to its Location as user data. Highlighting a row calls SelectionChanged and then rewrites the
 * details page. SelectedLocation reads the highlighted row back, and PlaceCommand uses it to
 * record the browse place and its category in the map before it finishes or switches screens.
 */
#include "app/place_list_screen.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "app/info_pane.h"
#include "database/map.h"
#include "platform/ui_services.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/lookup_details.h"
#include "viewer/lookup_lists.h"

PlaceListScreen::PlaceListScreen(AppState& state, UiServices& ui, bool withCategory,
                                 QWidget* titleHolder, QWidget* parent)
    : LookupScreen(state, ui, titleHolder, parent),
      map_(*state.currentMap),
      list_(new QListWidget(this)),
      details_(new InfoPane(this)),
      withCategory_(withCategory) {
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    SelectionChanged();
    ShowDetails();
  });
  // Enter or a double click on a place goes to it.
  connect(list_, &QListWidget::itemActivated, this, [this] { PostCommand(IDM_GOTO); });
  // Cleared on entry, so only a Goto made during this visit leaves a chosen place; IDM_GOTO sets
  // it just before finishing with the goto result.
  map_.chosenLocation = nullptr;
}

Location* PlaceListScreen::SelectedLocation() const {
  const QListWidgetItem* item = list_->currentItem();
  // A current item that is not also selected yields null, so Goto beeps instead of going.
  if (item == nullptr || !item->isSelected()) return nullptr;
  return static_cast<Location*>(item->data(Qt::UserRole).value<void*>());
}

void PlaceListScreen::SetLocations(std::vector<Location*> locations, bool sortByName) {
  if (sortByName) SortByName(locations);
  // Blocking signals keeps clearing and refilling from firing currentRowChanged, and with it
  // SelectionChanged and ShowDetails, for rows that are on their way out.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (Location* location : locations) {
    auto* item = new QListWidgetItem(QString::fromUtf16(location->name));
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(location)));
    list_->addItem(item);
  }
}

void PlaceListScreen::SelectRow(int row) {
  {
    // The change is made quietly and the two calls follow by hand, so they run exactly once, even
    // when the row was already current and no signal would have fired.
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(row);
  }
  SelectionChanged();
  ShowDetails();
}

void PlaceListScreen::ShowDetails() {
  // An empty list leaves no page of a place that is no longer listed.
  if (const Location* location = SelectedLocation()) {
    WriteLookupDetails(map_, *location, withCategory_, *details_);
  } else {
    details_->Blank();
  }
}

void PlaceListScreen::RememberSelection() {
  // With no row highlighted, the map keeps whatever place and category it held before.
  if (Location* location = SelectedLocation()) {
    map_.browseLocation = location;
    map_.browseCategory = map_.FindCategoryOfLocation(location);
  }
}

bool PlaceListScreen::PlaceCommand(int command) {
  switch (command) {
    case IDM_OK:
    case IDM_CANCEL:
      RememberSelection();
      Finish(kLookupBackResult);
      return true;
    case IDM_GOTO:
      if (Location* location = SelectedLocation()) {
        RememberSelection();
        map_.chosenLocation = location;
        Finish(kLookupGotoResult);
      } else {
        ui_.Beep();
      }
      return true;
    case IDM_INFORMATION:
      RememberSelection();
      SwitchTo(kLookupInformation);
      return true;
    case IDM_CLEANUP:
      CleanupScreen();
      return true;
    default:
      return false;
  }
}

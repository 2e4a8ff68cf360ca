/*
 * Fills the Browse screen in two steps, driven by commands. kLookupFillAll sorts the map's
 * category names into the drop-down and picks the remembered one. kLookupFillList, also sent when
 * the category changes, lists that category's places and selects the remembered place.
 * categoryName_ and locationName_ carry the choice between refills; they start from the map's
 * browse category and location and follow later changes. Other commands go to PlaceCommand.
 */
#include "app/browse_screen.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/info_pane.h"
#include "database/map.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/lookup_lists.h"

namespace {

// The views are made only after the last push_back, so growth of keep cannot move the strings
// under them. The caller must keep keep alive while it uses the views.
std::vector<std::u16string_view> Texts(const QComboBox& box, std::vector<std::u16string>* keep) {
  for (int i = 0; i < box.count(); ++i) keep->push_back(box.itemText(i).toStdU16String());
  return {keep->begin(), keep->end()};
}

std::vector<std::u16string_view> Texts(const QListWidget& list, std::vector<std::u16string>* keep) {
  for (int i = 0; i < list.count(); ++i) keep->push_back(list.item(i)->text().toStdU16String());
  return {keep->begin(), keep->end()};
}

}  // namespace

BrowseScreen::BrowseScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent)
    : PlaceListScreen(state, ui, false, titleHolder, parent), categories_(new QComboBox(this)) {
  contentLayout()->addWidget(categories_);
  contentLayout()->addWidget(list_, 3);
  contentLayout()->addWidget(details_, 2);
  InitLookup(QString::fromUtf16(kBrowseTitle), IDM_BROWSE);
  MakeBold(categories_);
  if (map_.browseCategory != nullptr) categoryName_ = QString::fromUtf16(map_.browseCategory->name);
  if (map_.browseLocation != nullptr) locationName_ = QString::fromUtf16(map_.browseLocation->name);
  // Each change of category records the new name and refills the place list.
  connect(categories_, &QComboBox::currentIndexChanged, this, [this] {
    categoryName_ = categories_->currentText();
    Command(kLookupFillList);
  });
  connect(categories_, &QComboBox::activated, this, [this] { list_->setFocus(); });
  PostCommand(kLookupFillAll);
}

void BrowseScreen::Command(int command) {
  switch (command) {
    case kLookupFillAll:
      FillCategories();
      FillList();
      break;
    case kLookupFillList:
      FillList();
      break;
    case IDM_BROWSE:
      PressOwnButton();
      break;
    case IDM_SEARCH:
      RememberSelection();
      SwitchTo(kLookupSearch);
      break;
    default:
      PlaceCommand(command);
      break;
  }
}

void BrowseScreen::FillCategories() {
  std::vector<const char16_t*> names = CategoryNames(map_);
  // stable_sort keeps names that compare equal in the order CategoryNames gave them.
  std::stable_sort(names.begin(), names.end(), [](const char16_t* a, const char16_t* b) {
    return ListsBefore(View(a), View(b));
  });
  // Silences currentIndexChanged while the box is rebuilt, so clear and addItem do not refill the
  // list each time. The caller fills the list once afterwards.
  const QSignalBlocker quiet(categories_);
  categories_->clear();
  for (const char16_t* name : names) categories_->addItem(QString::fromUtf16(name));
  std::vector<std::u16string> keep;
  const int found = FirstStartingWith(Texts(*categories_, &keep), categoryName_.toStdU16String());
  // When no category starts with the remembered name, the first category is shown.
  categories_->setCurrentIndex(found >= 0 ? found : 0);
}

void BrowseScreen::FillList() {
  ui_.BeginWaitCursor();
  list_->setUpdatesEnabled(false);
  // The index is -1 only when the box has no items, and then the list is emptied.
  if (categories_->currentIndex() >= 0) {
    categoryName_ = categories_->currentText();
    SetLocations(LocationsOfCategoriesNamed(map_, categoryName_.toStdU16String()));
  } else {
    SetLocations({});
  }
  list_->setUpdatesEnabled(true);
  std::vector<std::u16string> keep;
  const int found = FirstStartingWith(Texts(*list_, &keep), locationName_.toStdU16String());
  // The remembered place is matched by its starting text; with no match, the first row is
  // selected.
  SelectRow(found >= 0 ? found : 0);
  list_->setFocus();
  ui_.EndWaitCursor();
}

void BrowseScreen::SelectionChanged() {
  if (const QListWidgetItem* item = list_->currentItem()) locationName_ = item->text();
}

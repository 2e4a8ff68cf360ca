// The Browse screen: the map's categories in a drop-down box, the named places of the
// chosen one in a list, and the details of the highlighted place under it. It opens on
// the category and place remembered in the map.
#pragma once

#include <QString>

#include "app/place_list_screen.h"

class QComboBox;

inline constexpr char16_t kBrowseTitle[] = u"Browse";

class BrowseScreen : public PlaceListScreen {
  Q_OBJECT

 public:
  BrowseScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;

  QComboBox* categories() const { return categories_; }

 private:
  void FillCategories();
  void FillList();
  void SelectionChanged() override;

  QComboBox* categories_;
  QString categoryName_;  // remembered: the category to show, and the place in it
  QString locationName_;
};

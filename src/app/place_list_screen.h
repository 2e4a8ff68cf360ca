// PlaceListScreen: the list of places with the details of the highlighted one under
// it, shared by the Browse and Search screens, and the commands both take. Leaving
// remembers the highlighted place in the map, so the other screen and the next visit
// start from it.
#pragma once

#include <vector>

#include "app/lookup_screen.h"

class CMap;
class InfoPane;
class QListWidget;
struct Location;

class PlaceListScreen : public LookupScreen {
  Q_OBJECT

 public:
  QListWidget* list() const { return list_; }
  InfoPane* details() const { return details_; }
  // The place of the highlighted row, or null.
  Location* SelectedLocation() const;

 protected:
  // `withCategory`: the details page names the place's category (Search).
  PlaceListScreen(AppState& state, UiServices& ui, bool withCategory, QWidget* titleHolder,
                  QWidget* parent);

  // Handles Back, Goto Location, the switches and Cleanup; false for other commands.
  bool PlaceCommand(int command);
  // Replaces the rows by `locations`, sorted by name; nothing highlighted.
  // Sorted by name unless the caller has put them in an order of its own.
  void SetLocations(std::vector<Location*> locations, bool sortByName = true);
  void SelectRow(int row);
  // Rewrites the details page of the highlighted place; blank when none is.
  void ShowDetails();
  // Called when the highlighted row changes, before the page is written.
  virtual void SelectionChanged() {}
  void RememberSelection();

  CMap& map_;
  QListWidget* list_;
  InfoPane* details_;

 private:
  bool withCategory_;
};

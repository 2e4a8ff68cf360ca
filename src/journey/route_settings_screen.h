// The Route Settings screen: the journey's start and end, the route preference, the
// timetable variant, the transfer time and the lines to use, and the search. Every
// change is written to the map (or the trip-mode option) at once. Ends with 1 when a
// route was found (it stays in the map's flow graph), 0 when closed without one or
// when reloading the map for another variant failed (currentMap is then null).
#pragma once

#include <functional>

#include "app/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UiServices;
struct AppState;
struct Location;
struct MapLoading;

// The "Select" button's command: it opens the Services screen.
inline constexpr int IDM_SELECT_SERVICES = 2;

class RouteSettingsScreen : public Screen {
  Q_OBJECT

 public:
  // Needs state.currentMap with its pictures loaded.
  RouteSettingsScreen(AppState& state, const MapLoading& loading, UiServices& ui,
                      QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;
  // Escape and the window's close button close it as Close does.
  void reject() override;

  // How the Services screen is run: exec() unless set (tests answer it here).
  std::function<int(Screen&)> runScreen;

  QComboBox* startList() const { return start_; }
  QComboBox* endList() const { return end_; }
  QComboBox* preferenceList() const { return preference_; }
  QComboBox* variantList() const { return variant_; }
  QComboBox* transferList() const { return transfer_; }
  QLineEdit* servicesCount() const { return count_; }
  QPushButton* reverseButton() const { return reverse_; }
  QPushButton* selectButton() const { return select_; }
  QPushButton* findButton() const { return find_; }

 private:
  void RefillLists();
  // Shows `journeyEnd`, else `fallback`, else nothing chosen; stores what is shown.
  void FillLocations(QComboBox* list, Location*& journeyEnd, Location* fallback);
  void UpdateServicesCount();
  void Search();
  void SelectServices();
  void Reverse();
  void ChangeVariant();
  void Finish(int result);

  AppState& state_;
  const MapLoading& loading_;
  UiServices& ui_;
  QComboBox* start_;
  QComboBox* end_;
  QComboBox* preference_;
  QComboBox* variant_;
  QComboBox* transfer_;
  QLineEdit* count_;
  QPushButton* reverse_;
  QPushButton* select_;
  QPushButton* find_;
  QWidget* titleHolder_;
  std::vector<QWidget*> boldControls_;
};

// The Select Map screen: the maps found, sorted by name, with a warning when a name is
// found in more than one place; OK (or Enter) opens the highlighted map and makes it the
// current one. Ends with 1 when a map was opened, 0 when closed. A map that fails to
// open keeps the screen open with the reason under the list, so another can be chosen.
#pragma once

#include "app/screen.h"

class QLabel;
class QListWidget;
class UiServices;
struct AppState;
struct MapLoading;

inline constexpr char16_t kSelectMapTitle[] = u"Select Map";
inline constexpr char16_t kDuplicateMapsWarning[] =
    u"Warning - Some maps are duplicated and stored in more than one location.";
// Under the list after a failed open: the map's name, then its error text.
inline constexpr char16_t kMapNotOpenedFormat[] = u"%1 could not be opened: %2";

class SelectMapScreen : public Screen {
  Q_OBJECT

 public:
  SelectMapScreen(AppState& state, const MapLoading& loading, UiServices& ui,
                  QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;

  QListWidget* list() const { return list_; }
  QLabel* warning() const { return warning_; }
  QLabel* problem() const { return problem_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Ok();
  void Finish(int result);

  AppState& state_;
  const MapLoading& loading_;
  UiServices& ui_;
  QListWidget* list_;
  QLabel* warning_;
  QLabel* problem_;
};

// The Search screen: the places whose name contains a text (any letter case), or when
// none does those a forgiving match finds, at most 100, or co-ordinates ("51.5,-0.12") that end the screen so the main window finds the
// nearest stop. The text is kept for the whole run.
#pragma once

#include "app/place_list_screen.h"

class PlaceCompleter;
class QLineEdit;
class QPushButton;

inline constexpr char16_t kSearchTitle[] = u"Search";
inline constexpr char16_t kGoText[] = u"Go";

class SearchScreen : public PlaceListScreen {
  Q_OBJECT

 public:
  SearchScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;

  QLineEdit* text() const { return text_; }
  QPushButton* go() const { return go_; }
  PlaceCompleter* completer() const { return completer_; }

 private:
  void Go();
  // The places a typed text lists: the names holding it as typed, sorted; when there
  // are none, those a forgiving match finds, best first.
  std::vector<Location*> Find(std::u16string_view text) const;

  QLineEdit* text_;
  QPushButton* go_;
  PlaceCompleter* completer_;
  std::vector<Location*> places_;  // every place the screen searches, in map order
};

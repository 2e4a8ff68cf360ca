// The Search screen: the places whose name contains a text (any letter case), at most
// 100, or co-ordinates ("51.5,-0.12") that end the screen so the main window finds the
// nearest stop. The text is kept for the whole run.
#pragma once

#include "app/place_list_screen.h"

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

 private:
  void Go();

  QLineEdit* text_;
  QPushButton* go_;
};

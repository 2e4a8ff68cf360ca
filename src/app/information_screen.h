// The Information screen: the map's information pages, one at a time, chosen by title
// from a drop-down box in alphabetical order. It opens on the page last shown.
#pragma once

#include <QString>

#include "app/lookup_screen.h"

class CMap;
class InfoPane;
class QComboBox;

inline constexpr char16_t kInformationTitle[] = u"Information";

class InformationScreen : public LookupScreen {
  Q_OBJECT

 public:
  InformationScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;

  QComboBox* titles() const { return titles_; }
  InfoPane* page() const { return page_; }

 private:
  void FillTitles();
  void ShowPage();
  void RememberEntry();

  CMap& map_;
  QComboBox* titles_;
  InfoPane* page_;
  QString title_;  // remembered: the page to open on
};

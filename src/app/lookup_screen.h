// LookupScreen: what the Browse, Search and Information screens share. They open from
// the main window's Info command, carry the lookup button bar with their own button
// held down, and end in one of three ways: back to the map (0), to another lookup
// screen (0 with AppState's switchScreen set and lookupScreen naming it), or with a
// place chosen (1) or co-ordinates typed (2).
#pragma once

#include "app/screen.h"

class UiServices;
struct AppState;

// Results the lookup screens end with.
inline constexpr int kLookupBackResult = 0;
inline constexpr int kLookupGotoResult = 1;
inline constexpr int kLookupTypedResult = 2;

// The screens' own queued steps: fill the combo box and then the rest, or only the rest.
inline constexpr int kLookupFillAll = 0x8001;
inline constexpr int kLookupFillList = 0x8002;

class LookupScreen : public Screen {
  Q_OBJECT

 public:
  // Escape and the window's close button go back to the map, as Back does.
  void reject() override;

 protected:
  LookupScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent);

  // The frame, grey, with the lookup bar; `ownCommand`'s button shows held down.
  void InitLookup(const QString& title, int ownCommand);
  // Keeps the screen's own button held down after a press on it.
  void PressOwnButton();
  // Cleans up and ends with `result`; no other screen follows.
  void Finish(int result);
  // Cleans up and ends so that the Info command opens `lookup` (kLookupBrowse ...).
  void SwitchTo(int lookup);

  AppState& state_;
  UiServices& ui_;

 private:
  int ownCommand_ = 0;
};

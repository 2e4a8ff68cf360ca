/*
 * The shared endings of the lookup screens. InitLookup records the command whose checkable button
 * PressOwnButton holds down, so it must come first. Finish and SwitchTo both send IDM_CLEANUP
 * before setting switchScreen, which the Info command's loop reads after done returns.
 */
#include "app/lookup_screen.h"

#include <QAction>

#include "viewer/app_state.h"
#include "viewer/commands.h"

LookupScreen::LookupScreen(AppState& state, UiServices& ui, QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent), state_(state), ui_(ui) {}

void LookupScreen::reject() { Command(IDM_OK); }

void LookupScreen::InitLookup(const QString& title, int ownCommand) {
  ownCommand_ = ownCommand;
  InitScreen(title, BarKind::kLookup, true);
  if (QAction* own = bar()->ActionOf(ownCommand)) own->setCheckable(true);
  PressOwnButton();
}

void LookupScreen::PressOwnButton() {
  if (QAction* own = bar()->ActionOf(ownCommand_)) own->setChecked(true);
}

void LookupScreen::Finish(int result) {
  Command(IDM_CLEANUP);
  state_.switchScreen = 0;
  done(result);
}

void LookupScreen::SwitchTo(int lookup) {
  Command(IDM_CLEANUP);
  state_.lookupScreen = lookup;
  state_.switchScreen = 1;
  done(kLookupBackResult);
}

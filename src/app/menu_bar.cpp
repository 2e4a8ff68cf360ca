/*
 * Builds a tool bar from a fixed table of picture buttons per bar kind, each wired to pass its
 * command number to `send`. Every button's action is kept in actions_ by command, so later calls
 * can enable, disable, show or hide it. The main bar also gets a leading button that opens a menu,
 * whose items send commands without being kept in actions_. The route bar gets an extra text
 * button whose tool-bar holder is kept in holders_, because a widget in a tool bar is shown or
 * hidden through that holder. Calls about a command the bar lacks do nothing or answer false.
 */
#include "app/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/button_pictures.h"
#include "viewer/commands.h"

namespace {

// image is the index of the button's 16 x 16 picture within its bitmap strip.
struct Button {
  int image;
  int command;
  const char* tooltip;
};

// One bar kind: the bitmap its pictures are cut from, and its buttons in bar order.
struct BarTable {
  BarKind kind;
  int bitmap;
  std::vector<Button> buttons;
};

// The main bar's buttons start at image 1, since image 0 is the menu button added by
// BuildMainMenu. The route-settings bar reuses the route bitmap and skips its image 1.
const BarTable kBars[] = {
    {BarKind::kMain, kMainBarBitmap,
     {{1, IDM_INFO, "Information"}, {2, IDM_ZOOM_IN, "Zoom In"}, {3, IDM_ZOOM_OUT, "Zoom Out"},
      {4, IDM_GPS_LOCATE, "Locate"}, {5, IDM_START, "Set Start"}, {6, IDM_END, "Set End"},
      {7, IDM_ROUTE, "Route"}, {8, IDM_BACK, "Back"}, {9, IDM_FORWARD, "Forward"}}},
    {BarKind::kRoute, kRouteBarBitmap,
     {{0, IDM_ROUTE_MODE_CANCEL, "Close"}, {1, IDM_ROUTE_BACKWARD, "Back"},
      {2, IDM_ROUTE_FORWARD, "Forward"}}},
    {BarKind::kRouteSettings, kRouteBarBitmap,
     {{0, IDM_ROUTE_MODE_CANCEL, "Close"}, {2, IDM_ROUTE_FORWARD, "Forward"}}},
    {BarKind::kServices, kServicesBitmap,
     {{0, IDM_CANCEL, "Close"}, {1, IDM_ALL_ON, "All On"}, {2, IDM_ALL_OFF, "All Off"}}},
    {BarKind::kLookup, kLookupBitmap,
     {{0, IDM_CANCEL, "Back"}, {1, IDM_INFORMATION, "Information"}, {2, IDM_BROWSE, "Browse"},
      {3, IDM_SEARCH, "Search"}, {4, IDM_GOTO, "Goto Location"}}},
    {BarKind::kSelectMap, kSelectMapBitmap, {{0, IDM_CANCEL, "Close"}, {1, IDM_OK_BUTTON, "OK"}}},
    {BarKind::kBack, kBackBitmap, {{0, IDM_CANCEL, "Back"}}},
    {BarKind::kLiveInfo, kLiveInfoBitmap, {{0, IDM_CANCEL, "Back"}, {1, IDM_REFRESH, "Refresh"}}},
    {BarKind::kUserLocations, kUserLocationsBitmap,
     {{0, IDM_CLOSE, "Back"}, {1, IDM_NEW_LOCATION, "New Location"},
      {2, IDM_MARK_LOCATION, "Mark Location"}, {3, IDM_DELETE_LOCATION, "Delete Location"},
      {4, IDM_GOTO, "Goto Location"}}},
};

constexpr char kTextButtonStyle[] =
    "QToolButton { color: rgb(0, 0, 153); background: white; border: 1px solid rgb(0, 0, 153);"
    " border-radius: 3px; padding: 1px 6px; }"
    "QToolButton:hover { background: rgb(220, 228, 255); }"
    "QToolButton:pressed { color: white; background: rgb(0, 0, 153); }"
    "QToolButton:disabled { color: grey; border-color: grey; }";

// Commands the main bar starts with disabled: they need a journey map or history.
constexpr int kInitiallyDisabled[] = {IDM_START, IDM_END, IDM_ROUTE, IDM_BACK, IDM_FORWARD};

}  // namespace

MenuBar::MenuBar(BarKind kind, std::function<void(int)> send, QWidget* parent)
    : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(kButtonPixels, kButtonPixels));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Built before the table's buttons, so the menu button comes first on the main bar.
  const bool main = kind == BarKind::kMain;
  if (main) BuildMainMenu(send);
  for (const BarTable& bar : kBars) {
    if (bar.kind != kind) continue;
    for (const Button& button : bar.buttons) {
      QAction* action = addAction(ButtonIcon(bar.bitmap, button.image, main), QString());
      action->setToolTip(QString::fromLatin1(button.tooltip));
      const int command = button.command;
      // send and command are copied into the slot, so the button keeps working after the
      // constructor returns.
      connect(action, &QAction::triggered, this, [send, command] { send(command); });
      // If one bar listed a command twice, only its last action would be kept here.
      actions_[command] = action;
    }
  }
  if (main) {
    // Disabled after all buttons exist; a command missing from the bar is ignored.
    for (int command : kInitiallyDisabled) DisableCommand(command);
  }
  if (kind == BarKind::kRoute) {
    addSeparator();
    AddTextButton(IDM_ROUTE_OTHER_ANSWER, send);
    ShowCommand(IDM_ROUTE_OTHER_ANSWER, false);  // until a journey has two answers
  }
}

void MenuBar::AddTextButton(int command, const std::function<void(int)>& send) {
  // Parented to the bar but not added to it; the tool button carries it.
  auto* action = new QAction(this);
  connect(action, &QAction::triggered, this, [send, command] { send(command); });
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A flat tool bar would draw bare text until hovered; outlined, it reads as a button
  // beside the framed pictures.
  button->setStyleSheet(QString::fromLatin1(kTextButtonStyle));
  actions_[command] = action;
  // Kept because Qt hides a widget added to a tool bar only through the action addWidget returns.
  holders_[command] = addWidget(button);
}

void MenuBar::ShowCommand(int command, bool shown) {
  // Text buttons are shown through their holder; picture buttons through their own action.
  const auto holder = holders_.find(command);
  if (holder != holders_.end()) {
    holder->second->setVisible(shown);
  } else if (QAction* action = ActionOf(command)) {
    action->setVisible(shown);
  }
}

bool MenuBar::IsCommandShown(int command) const {
  const auto holder = holders_.find(command);
  if (holder != holders_.end()) return holder->second->isVisible();
  const QAction* action = ActionOf(command);
  return action != nullptr && action->isVisible();
}

void MenuBar::BuildMainMenu(const std::function<void(int)>& send) {
  mainMenu_ = new QMenu(this);
  // send is read by reference only while building; each slot gets its own copy.
  const auto item = [&](QMenu* menu, const char* text, int command) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    connect(action, &QAction::triggered, this, [send, command] { send(command); });
    return action;
  };
  item(mainMenu_, "Select Map", IDM_SELECT_MAP);
  QMenu* gps = mainMenu_->addMenu(QStringLiteral("GPS"));
  gpsOn_ = item(gps, "On", IDM_GPS_ON);
  gpsOff_ = item(gps, "Off", IDM_GPS_OFF);
  // Checkable so onMainMenuOpening can set the marks each time the menu opens.
  gpsOn_->setCheckable(true);
  gpsOff_->setCheckable(true);
  item(gps, "Locate", IDM_GPS_LOCATE);
  item(gps, "Setup", IDM_GPS_SETUP);
  item(mainMenu_, "Reach Map", IDM_REACH_MAP);
  item(mainMenu_, "Where to Meet", IDM_MEETING_PLACE);
  item(mainMenu_, "User Locations", IDM_USER_LOCATIONS);
  liveInfo_ = item(mainMenu_, "Live Info", IDM_LIVE_INFO);
  item(mainMenu_, "Options", IDM_OPTIONS);
  item(mainMenu_, "About", IDM_ABOUT);
  item(mainMenu_, "Quit", IDM_QUIT);
  // aboutToShow fires on every opening, before the menu is seen.
  connect(mainMenu_, &QMenu::aboutToShow, this, [this] {
    if (onMainMenuOpening) onMainMenuOpening();
  });

  auto* button = new QToolButton(this);
  // Image 0 of the main bitmap, the one the table's main bar skips.
  button->setIcon(ButtonIcon(kMainBarBitmap, 0, false));
  button->setToolTip(QString());
  button->setMenu(mainMenu_);
  // Pressing opens the menu at once; the button itself sends no command.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setAutoRaise(true);
  addWidget(button);
}

void MenuBar::EnableCommand(int command) {
  // A command the bar has no action for is ignored.
  if (QAction* action = ActionOf(command)) action->setEnabled(true);
}

void MenuBar::DisableCommand(int command) {
  if (QAction* action = ActionOf(command)) action->setEnabled(false);
}

bool MenuBar::IsCommandEnabled(int command) const {
  const QAction* action = ActionOf(command);
  return action != nullptr && action->isEnabled();
}

QAction* MenuBar::ActionOf(int command) const {
  const auto found = actions_.find(command);
  // Null for a command this bar was not built with.
  return found == actions_.end() ? nullptr : found->second;
}

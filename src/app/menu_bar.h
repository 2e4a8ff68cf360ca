// MenuBar: the bar of 16 x 16 picture buttons along the bottom of every window. Each
// button sends its command number; tooltips name them. The main bar's first button
// opens the main menu; its disabled buttons show no picture.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QToolBar>

class QAction;
class QMenu;

// The route bar's switch between the two answers, named after what it shows next.
inline constexpr char16_t kShowQuickestText[] = u"Quickest";
inline constexpr char16_t kShowFewestChangesText[] = u"Fewest Changes";
inline constexpr char16_t kShowQuickestTip[] = u"Show the quickest route (A)";
inline constexpr char16_t kShowFewestChangesTip[] = u"Show the route with the fewest changes (A)";

// The bars, one per kind of window.
enum class BarKind { kMain, kRoute, kRouteSettings, kServices, kLookup, kSelectMap, kBack,
                     kLiveInfo, kUserLocations };

class MenuBar : public QToolBar {
  Q_OBJECT

 public:
  // `send` takes the command numbers of the buttons and of the main menu.
  MenuBar(BarKind kind, std::function<void(int)> send, QWidget* parent);

  void EnableCommand(int command);
  void DisableCommand(int command);
  bool IsCommandEnabled(int command) const;
  // Shows or hides a command's button.
  void ShowCommand(int command, bool shown);
  bool IsCommandShown(int command) const;
  // The button of a command (null when the bar has none); tests press it.
  QAction* ActionOf(int command) const;
  // The main menu (main bar only) and its GPS sub-menu.
  QMenu* mainMenu() const { return mainMenu_; }
  QAction* gpsOnAction() const { return gpsOn_; }
  QAction* gpsOffAction() const { return gpsOff_; }
  QAction* liveInfoAction() const { return liveInfo_; }
  // Called each time the main menu opens, before it shows (the GPS check marks).
  std::function<void()> onMainMenuOpening;

 private:
  void BuildMainMenu(const std::function<void(int)>& send);
  // A button that shows its text: for a command without a picture.
  void AddTextButton(int command, const std::function<void(int)>& send);

  std::map<int, QAction*> actions_;
  std::map<int, QAction*> holders_;  // the bar's place of a text button
  QMenu* mainMenu_ = nullptr;
  QAction* gpsOn_ = nullptr;
  QAction* gpsOff_ = nullptr;
  QAction* liveInfo_ = nullptr;
};

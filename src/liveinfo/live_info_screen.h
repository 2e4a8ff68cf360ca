// The Live Info screen: the map's live-information page in an HTML control over the
// whole screen. It fetches on opening and on Refresh, on a worker; the worker's
// progress, failures and the page itself arrive as queued calls on this thread. Back
// (or the window's close) stops any fetch first. A tapped web link opens in the desktop's
// browser and ends the screen. Ends with 0 in every case.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/screen.h"
#include "liveinfo/live_info_fetch.h"
#include "liveinfo/live_info_request.h"

class CMap;
class InfoPane;

inline constexpr char16_t kLiveInfoTitle[] = u"Live Info";

class LiveInfoScreen : public Screen {
  Q_OBJECT

 public:
  LiveInfoScreen(CMap& map, LiveInfoSettings settings, QWidget* titleHolder, QWidget* parent,
                 LiveInfoTimings timings = {});
  ~LiveInfoScreen() override;

  void Command(int command) override;

  InfoPane* pane() const { return pane_; }
  bool fetching() const { return fetch_.running(); }
  // Opens a tapped link outside the program; true when something took it. The desktop's
  // handler unless a test puts its own here.
  std::function<bool(const QString& target)> openLink;
  // Tells the user that the page could not be cached (a message box in the viewer).
  std::function<void(const QString& message)> reportSaveFailure;

 public slots:
  void reject() override;  // the window's own close, as Back

 private:
  void Refresh();
  void ShowPage(const std::vector<std::u16string>& pieces);
  void TidyUp();
  void LinkTapped(const QString& target);

  CMap& map_;
  LiveInfoSettings settings_;
  LiveInfoFetch fetch_;
  InfoPane* pane_;
  int generation_ = 0;  // pages of an earlier fetch still queued are dropped
};

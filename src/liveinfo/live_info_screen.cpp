/*
 * Runs the Live Info screen. It builds the pane, queues the first Refresh, and shows each fetch's
 * pages on this thread. Refresh stops a running fetch through TidyUp and starts a new one tagged
 * with a fresh generation; a queued page shows only if its tag is still current. Back, close and
 * an opened link all TidyUp before ending.
 */
#include "liveinfo/live_info_screen.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>

#include "app/info_pane.h"
#include "database/map.h"
#include "liveinfo/live_info_cache.h"
#include "liveinfo/live_info_link.h"
#include "liveinfo/live_info_texts.h"
#include "viewer/commands.h"
#include "viewer/html_pane.h"

namespace {

// The page comes from the server: pictures and other resources it names are not
// loaded, so it cannot make the control read local files.
class LiveInfoPane : public InfoPane {
 public:
  using InfoPane::InfoPane;
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

}  // namespace

LiveInfoScreen::LiveInfoScreen(CMap& map, LiveInfoSettings settings, QWidget* titleHolder,
                               QWidget* parent, LiveInfoTimings timings)
    : Screen(titleHolder, parent), map_(map), settings_(std::move(settings)), fetch_(timings) {
  openLink = [](const QString& target) { return QDesktopServices::openUrl(QUrl(target)); };
  pane_ = new LiveInfoPane(this);
  contentLayout()->setContentsMargins(0, 0, 0, 0);
  contentLayout()->addWidget(pane_, 1);
  InitScreen(QString::fromUtf16(kLiveInfoTitle), BarKind::kLiveInfo, false);
  connect(pane_, &InfoPane::linkTapped, this, [this](const QString& target) { LinkTapped(target); });
  PostCommand(IDM_REFRESH);  // the first fetch starts once the screen shows
}

LiveInfoScreen::~LiveInfoScreen() { TidyUp(); }

void LiveInfoScreen::Command(int command) {
  switch (command) {
    case IDM_REFRESH:
      Refresh();
      break;
    case IDM_CANCEL:
    case IDM_OK:
      // Stopping before done(0) makes the worker's queued pages stale.
      TidyUp();
      done(0);
      CleanupScreen();
      break;
    case IDM_CLEANUP:
      TidyUp();
      break;
    default:
      break;
  }
}

void LiveInfoScreen::reject() { Command(IDM_CANCEL); }

void LiveInfoScreen::Refresh() {
  if (!map_.hasLiveInfo) {
    ShowPage({live::kSorryStart, live::kSorry, live::kSorryDash, live::kNotSupported});
    return;
  }
  if (settings_.server.empty()) {
    ShowPage({live::kSorryStart, live::kSorry, live::kSorryDash, live::kNoServer});
    return;
  }
  LiveInfoJob job;
  job.address = BuildLiveInfoAddress(settings_.server, settings_.identification, map_.mapName);
  job.cachePath = LiveInfoCachePath(map_.mapFolder, map_.mapName);
  // saveFailed runs on the worker, so the report is queued to this thread.
  job.saveFailed = [this](const std::string& message) {
    QMetaObject::invokeMethod(
        this,
        [this, text = QString::fromStdString(message)] {
          if (reportSaveFailure) reportSaveFailure(text);
        },
        Qt::QueuedConnection);
  };
  // The old fetch's stop pages show at once.
  TidyUp();
  // If an old fetch was tagged 1, TidyUp makes the generation 2 and this fetch takes 3, so pages
  // tagged 1 are dropped.
  const int generation = ++generation_;
  fetch_.Start(std::move(job), [this, generation](const std::vector<std::u16string>& pieces) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, pieces] {
          // By the time this runs, a later Refresh or stop may have moved generation_ on.
          if (generation == generation_) ShowPage(pieces);
        },
        Qt::QueuedConnection);
  });
}

void LiveInfoScreen::ShowPage(const std::vector<std::u16string>& pieces) {
  BeginPage(*pane_);
  for (const std::u16string& piece : pieces) AddHtml(*pane_, piece);
  EndPage(*pane_);
}

void LiveInfoScreen::TidyUp() {
  // With no worker running, nothing is stopped and the generation stays.
  if (!fetch_.running()) return;
  ++generation_;  // what the stopped fetch has queued is stale now
  fetch_.Stop([this](const std::vector<std::u16string>& pieces) {
    ShowPage(pieces);
    pane_->repaint();  // the stop may hold this thread for a moment
  });
}

void LiveInfoScreen::LinkTapped(const QString& target) {
  // The screen stays open for a link that is not a web address, when no handler is set, or when
  // opening fails.
  if (!IsOpenableLink(target.toStdU16String()) || !openLink || !openLink(target)) return;
  TidyUp();
  done(0);
  CleanupScreen();
}

// Route mode in the viewer: stepping through a found journey with the travelling marker
// on the step task's thread, backing up, leaving, and the sounds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QFile>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/info_pane.h"
#include "app/map_overlays.h"
#include "app/map_widget.h"
#include "app/menu_bar.h"
#include "app/route_replay.h"
#include "app/sound_player.h"
#include "journey/route_frame.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "sounds/sound_synthesis.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer/html_pane.h"
#include "viewer/route_animation.h"
#include "viewer/route_marks.h"
#include "viewer/view_flags.h"
#include "viewer_fixture.h"

namespace {

// Holds the step task in its first pause until released, or until the step is
// cancelled; every later pause is instant.
class TaskGate {
 public:
  void Sleep(const CMap& map) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!entered_) {
      entered_ = true;
      changed_.notify_all();
    }
    // The cancel clears a flag of the map, which nobody signals: look every millisecond.
    while (!released_ && map.animationRunning) {
      changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
  }
  // True once the task sits in its first pause (waits at most 10 s for it).
  bool WaitEntered() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return entered_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false, released_ = false;
};

// Swallows the calls queued for the window and counts them: what a command posts.
class PostedCalls : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MetaCall) return false;
    ++count;
    return true;
  }
};

class RouteModeTest : public MainWindowTest {
 protected:
  // Opens the test map at 200 % and enters route mode on the journey from `from` to
  // `to` as the Route command leaves it: the whole route framed.
  CMap& EnterRouteMode(const char* from, const char* to) {
    WriteViewerMap(maps_, "a", "town", "Town");
    Start([](SelectMapScreen& screen) {
      screen.list()->setCurrentItem(screen.list()->findItems("Town", Qt::MatchExactly).first());
      screen.Command(IDM_OK_BUTTON);
    });
    CMap& map = *window_->state().currentMap;
    window_->Command(IDM_ZOOM_IN);
    map.viewZoom = 200;
    map.startLocation = Named(from);
    map.endLocation = Named(to);
    EXPECT_EQ(FindRoute(map, kQuickestRoute), 1);
    window_->SetRouteMode(true);
    BuildRouteMarks(map, nullptr);
    ResetStep(map);
    FrameRoute(map, window_->state().viewFlags, 1);
    window_->RefreshView();
    replay().taskSleep = [](int) {};
    replay().sounds().onPlay = [this](int wave) { sounds_.push_back(wave); };
    return map;
  }

  RouteReplay& replay() { return window_->routeReplay(); }
  uint32_t flags() const { return window_->state().viewFlags; }
  const Location* WalkStop(const CMap& map) { return CurrentStepNode(map)->location; }
  // Waits for the step task and lets its queued calls run.
  void FinishStep() {
    replay().Join();
    QCoreApplication::processEvents();
  }
  // The marker's white middle lies on the location.
  bool MarkerAt(const char* name) {
    // A pane that fitted its page resized the map: the window paints it anew, as the
    // window system has it do after a resize.
    window_->mapWidget()->repaint();
    const MapPoint at = WindowPointOf(Named(name));
    return Pixel(at.x, at.y) == kWhite;
  }
  QString Pane() const { return window_->pane()->toPlainText(); }

  std::vector<int> sounds_;
};

TEST_F(RouteModeTest, ForwardLeavesTheOverviewAtTheStartThenStepsChangeByChange) {
  CMap& map = EnterRouteMode("Central", "Lonely");
  ASSERT_TRUE(flags() & VF_ROUTE_OVERVIEW);
  // The overview shows whole: the pane grew for it.
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->pane()->verticalScrollBar()->maximum(), 0);
  const int overviewHeight = window_->paneHeight();

  window_->Command(IDM_ROUTE_FORWARD);
  EXPECT_FALSE(flags() & VF_ROUTE_OVERVIEW);
  EXPECT_TRUE(flags() & VF_ROUTE_MODE);
  EXPECT_EQ(map.view->GetZoomPercent(), 200);
  EXPECT_EQ(map.stepIndex, 0);
  EXPECT_TRUE(MarkerAt("Central"));
  EXPECT_TRUE(Pane().contains(QStringLiteral("Central"))) << Pane().toStdString();
  EXPECT_EQ(sounds_, std::vector<int>{kJourneyStartSound});
  EXPECT_EQ(replay().stepsStarted(), 0);

  // Red Line to North Park, change to the Blue Line there, on to Lonely.
  const QString before = Pane();
  window_->Command(IDM_ROUTE_FORWARD);
  FinishStep();
  EXPECT_EQ(WalkStop(map), Named("North Park, East"));
  EXPECT_TRUE(MarkerAt("North Park, East"));
  EXPECT_NE(Pane(), before);
  EXPECT_FALSE(map.animationRunning);
  EXPECT_GT(replay().framesDrawn(), 2);

  window_->Command(IDM_ROUTE_FORWARD);
  FinishStep();
  EXPECT_EQ(WalkStop(map), Named("Lonely"));
  EXPECT_TRUE(MarkerAt("Lonely"));
  EXPECT_EQ(replay().stepsStarted(), 2);
  EXPECT_EQ(sounds_, (std::vector<int>{kJourneyStartSound, kChangeSound, kJourneyEndSound}));

  // Escape leaves route mode, as Close does.
  EXPECT_TRUE(window_->Key(Qt::Key_Escape));
  QCoreApplication::processEvents();
  EXPECT_FALSE(flags() & VF_ROUTE_MODE);
  EXPECT_EQ(map.routeMarks, nullptr);
  EXPECT_LT(window_->paneHeight(), overviewHeight);  // back at the user's height
}

// A page longer than the pane may grow to scrolls, and the map keeps a good part.
TEST_F(RouteModeTest, ALongRoutePageScrollsInsteadOfTakingTheMap) {
  EnterRouteMode("Central", "Lonely");
  InfoPane& pane = *window_->pane();
  BeginPage(pane);
  for (int i = 0; i < 40; ++i) AddHtml(pane, u"Or the Red Line towards North Park<br>");
  EndPage(pane);
  window_->FitPaneToPage();
  QCoreApplication::processEvents();
  EXPECT_GT(pane.verticalScrollBar()->maximum(), 0);
  EXPECT_GE(window_->mapWidget()->height(), window_->height() * 2 / 5);
}

TEST_F(RouteModeTest, ForwardDuringAStepHurriesItInsteadOfStartingAnother) {
  // One leg: Central, past North Park, to Harbour, 50 frames when not hurried.
  CMap& map = EnterRouteMode("Central", "Harbour");
  window_->Command(IDM_ROUTE_FORWARD);
  TaskGate gate;
  replay().taskSleep = [&gate, &map](int) { gate.Sleep(map); };
  window_->Command(IDM_ROUTE_FORWARD);
  ASSERT_TRUE(gate.WaitEntered());
  const int framesBefore = replay().framesDrawn();

  window_->Command(IDM_ROUTE_FORWARD);
  EXPECT_TRUE(map.animationSkip);
  EXPECT_EQ(replay().stepsStarted(), 1);
  gate.Release();
  FinishStep();

  EXPECT_EQ(WalkStop(map), Named("Harbour"));
  EXPECT_EQ(replay().framesDrawn() - framesBefore, 2);  // North Park, then Harbour
  EXPECT_EQ(sounds_, (std::vector<int>{kJourneyStartSound, kJourneyEndSound}));
  EXPECT_TRUE(MarkerAt("Harbour"));
}

TEST_F(RouteModeTest, BackwardReturnsLegByLegToTheOverviewAndThenToTheRouteSettings) {
  CMap& map = EnterRouteMode("Central", "Lonely");
  window_->Command(IDM_ROUTE_FORWARD);
  for (int step = 0; step < 2; ++step) {
    window_->Command(IDM_ROUTE_FORWARD);
    FinishStep();
  }
  ASSERT_EQ(WalkStop(map), Named("Lonely"));

  window_->Command(IDM_ROUTE_BACKWARD);
  EXPECT_EQ(WalkStop(map), Named("North Park, East"));
  EXPECT_TRUE(MarkerAt("North Park, East"));
  window_->Command(IDM_ROUTE_BACKWARD);
  EXPECT_EQ(map.stepIndex, 0);
  EXPECT_FALSE(flags() & VF_ROUTE_OVERVIEW);
  window_->Command(IDM_ROUTE_BACKWARD);
  EXPECT_TRUE(flags() & VF_ROUTE_OVERVIEW);
  EXPECT_NE(map.routeMarks, nullptr);

  PostedCalls posted;
  window_->installEventFilter(&posted);
  window_->Command(IDM_ROUTE_BACKWARD);
  QCoreApplication::processEvents();
  window_->removeEventFilter(&posted);
  EXPECT_EQ(posted.count, 1);  // the Route command, which opens the settings again
  EXPECT_FALSE(flags() & (VF_ROUTE_MODE | VF_ROUTE_OVERVIEW));
  EXPECT_EQ(map.routeMarks, nullptr);
  EXPECT_EQ(window_->state().selectedLocation, Named("Central"));
  EXPECT_EQ(map.view->GetZoomPercent(), 200);
}

TEST_F(RouteModeTest, CancelLeavesRouteModeAtTheStopReached) {
  CMap& map = EnterRouteMode("Central", "Lonely");
  window_->Command(IDM_ROUTE_FORWARD);
  window_->Command(IDM_ROUTE_FORWARD);
  FinishStep();

  window_->Command(IDM_ROUTE_MODE_CANCEL);
  EXPECT_FALSE(flags() & VF_ROUTE_MODE);
  EXPECT_EQ(map.routeMarks, nullptr);
  EXPECT_EQ(window_->state().selectedLocation, Named("North Park, East"));
  EXPECT_TRUE(Pane().contains(QStringLiteral("North Park"))) << Pane().toStdString();
  EXPECT_FALSE(window_->mainBar()->isHidden());
  EXPECT_TRUE(window_->routeBar()->isHidden());
}

TEST_F(RouteModeTest, CancellingARunningStepEndsItSilentlyOnItsBoundary) {
  CMap& map = EnterRouteMode("Central", "Lonely");
  window_->Command(IDM_ROUTE_FORWARD);
  TaskGate gate;
  replay().taskSleep = [&gate, &map](int) { gate.Sleep(map); };
  window_->Command(IDM_ROUTE_FORWARD);
  ASSERT_TRUE(gate.WaitEntered());

  window_->Command(IDM_ROUTE_MODE_CANCEL);
  EXPECT_FALSE(map.animationRunning);
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->state().selectedLocation, Named("North Park, East"));
  EXPECT_EQ(sounds_, std::vector<int>{kJourneyStartSound});
  EXPECT_FALSE(flags() & VF_ROUTE_MODE);
}

TEST_F(RouteModeTest, ArrowKeysPostTheStepCommands) {
  CMap& map = EnterRouteMode("Central", "Lonely");
  EXPECT_TRUE(window_->Key(Qt::Key_Down));
  EXPECT_TRUE(flags() & VF_ROUTE_OVERVIEW);  // posted, not run yet
  QCoreApplication::processEvents();
  EXPECT_FALSE(flags() & VF_ROUTE_OVERVIEW);
  EXPECT_TRUE(window_->Key(Qt::Key_Right));
  QCoreApplication::processEvents();
  FinishStep();
  EXPECT_EQ(WalkStop(map), Named("North Park, East"));
  EXPECT_TRUE(window_->Key(Qt::Key_Left));
  QCoreApplication::processEvents();
  EXPECT_EQ(map.stepIndex, 0);
  EXPECT_TRUE(window_->Key(Qt::Key_Up));
  QCoreApplication::processEvents();
  EXPECT_TRUE(flags() & VF_ROUTE_OVERVIEW);
}

TEST_F(RouteModeTest, ClosingTheWindowDuringAStepStopsTheTask) {
  CMap& map = EnterRouteMode("Central", "Harbour");
  window_->Command(IDM_ROUTE_FORWARD);
  TaskGate gate;
  replay().taskSleep = [&gate, &map](int) { gate.Sleep(map); };
  window_->Command(IDM_ROUTE_FORWARD);
  ASSERT_TRUE(gate.WaitEntered());
  window_.reset();  // stops the task, then unloads the map
  QCoreApplication::processEvents();  // the step's queued calls went with the window
}

TEST_F(RouteModeTest, NoSoundOptionSilencesTheReplay) {
  CMap& map = EnterRouteMode("Central", "Harbour");
  ProcessOptions().noSound = 1;
  window_->Command(IDM_ROUTE_FORWARD);
  window_->Command(IDM_ROUTE_FORWARD);
  FinishStep();
  EXPECT_EQ(WalkStop(map), Named("Harbour"));
  EXPECT_TRUE(sounds_.empty());
}

// Files under resources/sounds/ equal what `make sounds` makes, are compiled in, and
// play without blocking where there is no audio output (as here).
TEST(RouteSounds, AreCompiledInAndPlayWithoutAnAudioDevice) {
  for (const SoundFile& file : SynthesizeAllSounds()) {
    SCOPED_TRACE(file.path);
    QFile stored(QStringLiteral(":/") + QString::fromStdString(file.path));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << "missing: run make sounds";
    EXPECT_TRUE(stored.readAll() == QByteArray::fromStdString(file.bytes))
        << "out of date: run make sounds";
  }
  // The sounds are played by a module opened at the first sound; it must be found.
  EXPECT_TRUE(SoundPlayer::ModuleAvailable());
  SoundPlayer player;
  std::vector<int> heard;
  player.onPlay = [&heard](int wave) { heard.push_back(wave); };
  for (int wave : {kChangeSound, kJourneyEndSound, kJourneyStartSound, kStopPassedSound}) {
    player.Play(wave);
  }
  std::thread other([&player] { player.Play(kStopPassedSound); });  // queued to this thread
  other.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(heard, (std::vector<int>{216, 217, 219, 220, 220}));
}

}  // namespace

/*
 * Runs route-mode steps on a worker thread and single frames on the user-interface thread; both
 * draw through DrawFrame into the shared buffer. StartStep marks the map busy and launches
 * RunStep, and the task reaches the window only through calls queued to context_. Stop sets
 * stopping_, wakes Pause and joins.
 */
#include "app/route_replay.h"

#include <chrono>

#include <QMetaObject>
#include <QObject>

#include "app/map_overlays.h"
#include "app/map_painter.h"
#include "app/map_widget.h"
#include "app/sound_player.h"
#include "database/map.h"
#include "mapview/image.h"
#include "viewer/route_animation.h"

void DrawRouteMarker(const CMap& map, OverlayCanvas& canvas, MapPoint at) {
  map.view->PictureToWindow(&at);
  canvas.DrawDoubleDisc(at.x, at.y, 12, kBlue, kWhite);
}

RouteReplay::RouteReplay(QObject* context, MapWidget* window, Calls calls)
    : context_(context), window_(window), calls_(std::move(calls)),
      sounds_(new SoundPlayer(context)) {}

RouteReplay::~RouteReplay() { Stop(); }

void RouteReplay::StartStep(CMap* map, bool silent) {
  if (map == nullptr || !map->routeValid || map->animationRunning) return;
  Join();  // the last task has finished its step; only its return is left
  // Set here, not only by the task: a second Forward arriving before the task has
  // started must find the step running.
  map->animationRunning = 1;
  map->animationSkip = 0;
  stopping_ = false;
  taskMap_ = map;
  ++stepsStarted_;
  // The pixel ratio is read here, on the user-interface thread, and handed to the task, which
  // never touches the window itself.
  task_ = std::thread(&RouteReplay::RunStep, this, map, silent, window_->DevicePixelRatioRounded());
}

void RouteReplay::Join() {
  if (task_.joinable()) task_.join();
  // Cleared after the join, so a later Stop cannot reset animationRunning on a map that no task
  // holds.
  taskMap_ = nullptr;
}

void RouteReplay::Stop() {
  if (!task_.joinable()) return;
  {
    // stopping_ is set under the mutex that Pause waits on, so the task cannot test it and then
    // sleep through the notify.
    std::lock_guard<std::mutex> lock(pauseMutex_);
    stopping_ = true;
    if (taskMap_ != nullptr) taskMap_->animationRunning = 0;
  }
  pauseWake_.notify_all();
  Join();
}

void RouteReplay::RunStep(CMap* map, bool silent, int dpr) {
  RouteAnimationHooks hooks;
  hooks.drawFrame = [this, map, dpr](MapPoint at) {
    if (DrawFrame(*map, at, dpr)) PresentFromTask();
  };
  hooks.play = [this](int wave) { sounds_->Play(wave); };
  hooks.sleep = [this](int ms) { taskSleep ? taskSleep(ms) : Pause(ms); };
  if (AnimateStep(*map, silent, hooks)) {
    // Queued to context_, so stepDone runs on the user-interface thread.
    QMetaObject::invokeMethod(context_, [this] { calls_.stepDone(); }, Qt::QueuedConnection);
  } else {
    map->animationRunning = 0;  // also when there was no route to walk
  }
}

bool RouteReplay::DrawFrame(CMap& map, MapPoint at, int dpr) {
  // Held for the whole frame, so neither thread draws into the buffer while the other is part way
  // through a frame.
  std::lock_guard<std::mutex> lock(CImage::BufferMutex());
  CImage* view = map.view.get();
  // False when there is nowhere to draw; the callers then skip presenting.
  if (view == nullptr || !view->valid || !CImage::Buffer().exists()) return false;
  view->PositionView(&at, nullptr);
  OverlayCanvas canvas(CImage::Buffer(), view->GetZoomPercent(), dpr);
  view->DrawPicture();
  DrawRouteMarks(map, canvas);
  DrawRouteMarker(map, canvas, at);
  ++framesDrawn_;
  return true;
}

void RouteReplay::PresentFromTask() {
  // One queued request at a time: a window that falls behind shows the newest frame.
  if (presentQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(
      context_,
      [this] {
        // Cleared before presenting, so a frame drawn meanwhile queues one more request rather
        // than being lost.
        presentQueued_ = false;
        calls_.present();
      },
      Qt::QueuedConnection);
}

void RouteReplay::Pause(int ms) {
  std::unique_lock<std::mutex> lock(pauseMutex_);
  // The predicate returns at once when stopping_ is set, so a task being stopped skips its
  // remaining frame pauses.
  pauseWake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void RouteReplay::ShowPosition(CMap& map) {
  const int dpr = window_->DevicePixelRatioRounded();
  RouteAnimationHooks hooks;
  hooks.drawFrame = [this, &map, dpr](MapPoint at) {
    if (DrawFrame(map, at, dpr)) calls_.present();
  };
  // Pauses here go through calls_.wait, which lets paints through on this thread.
  hooks.sleep = calls_.wait;
  ::ShowRoutePosition(map, hooks);
}

// Route mode's replay of the journey in the map window: the step task on its own thread,
// the single frames drawn on the user-interface thread, and the sounds.
//
// How the two threads share the screen: whichever thread animates draws a frame into the
// shared off-screen buffer while holding CImage::BufferMutex(), and PaintMap leaves the
// buffer alone while the map's animationRunning is set. Only the user-interface thread
// touches the window: the step task asks it, by queued calls that the task never waits
// for, to show the buffer and, after a finished step, to refresh the view. Since the task
// never waits for the user-interface thread, that thread may wait for the task (Stop)
// without deadlock; the task's only pauses are its own frame pauses, which Stop cuts short.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "mapview/map_point.h"

class CMap;
class MapWidget;
class OverlayCanvas;
class QObject;
class SoundPlayer;

// The marker of route mode at picture point `at`: a white disc ringed in blue. The
// caller holds the buffer mutex and has centred the view.
void DrawRouteMarker(const CMap& map, OverlayCanvas& canvas, MapPoint at);

class RouteReplay {
 public:
  struct Calls {
    // Shows the buffer in the window (user-interface thread).
    std::function<void()> present;
    // A step ran to its end: refresh the view (user-interface thread).
    std::function<void()> stepDone;
    // A pause on the user-interface thread that lets paints through.
    std::function<void(int ms)> wait;
  };

  // `context` is the object the queued calls go to (they are dropped with it); `window`
  // shows the frames.
  RouteReplay(QObject* context, MapWidget* window, Calls calls);
  // Stops a running step first.
  ~RouteReplay();
  RouteReplay(const RouteReplay&) = delete;
  RouteReplay& operator=(const RouteReplay&) = delete;

  // Starts the step task on `map` (which must stay loaded until Stop or Join); the map's
  // animationRunning is set before this returns. Nothing happens while a step runs or
  // without a route. User-interface thread only, like the rest below.
  void StartStep(CMap* map, bool silent);
  // Waits for the step task to end by itself.
  void Join();
  // Cancels a running step (its walk still ends on the step's boundary, silently) and
  // waits for the task.
  void Stop();
  // One frame on this thread: the marker at the walk's stop, the view centred on it.
  void ShowPosition(CMap& map);

  SoundPlayer& sounds() { return *sounds_; }
  // Step tasks started so far, and replay frames drawn.
  int stepsStarted() const { return stepsStarted_; }
  int framesDrawn() const { return framesDrawn_; }
  // The step task's pause between frames; null = a pause that Stop cuts short. Tests
  // make it instant or hold the task with it.
  std::function<void(int ms)> taskSleep;

 private:
  void RunStep(CMap* map, bool silent, int dpr);
  bool DrawFrame(CMap& map, MapPoint at, int dpr);
  void PresentFromTask();
  void Pause(int ms);

  QObject* context_;
  MapWidget* window_;
  Calls calls_;
  SoundPlayer* sounds_;  // a child of context_
  std::thread task_;
  CMap* taskMap_ = nullptr;
  std::mutex pauseMutex_;
  std::condition_variable pauseWake_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> presentQueued_{false};
  std::atomic<int> framesDrawn_{0};
  int stepsStarted_ = 0;
};

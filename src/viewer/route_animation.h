// The journey replay of route mode: the marker travelling from stop to stop, one step
// (to the next change of service or the arrival) at a time. The logic lives here; the
// drawing, the sounds and the pauses come from the caller, so the same walk runs on the
// step task's thread and on the user-interface thread.
//
// The map's animationRunning and animationSkip flags are shared with the thread that
// asks for the replay: it clears animationRunning to cancel a step and sets
// animationSkip to hurry it; both are read between frames.
#pragma once

#include <cstdint>
#include <functional>

#include "mapview/map_point.h"

class CMap;

// The wave sounds of the replay, by resource number.
inline constexpr int kChangeSound = 216;        // a step ends at a change
inline constexpr int kJourneyEndSound = 217;    // a step ends at the destination
inline constexpr int kJourneyStartSound = 219;  // stepping begins at the start
inline constexpr int kStopPassedSound = 220;    // the marker passes a named stop

inline constexpr int kMarkerFrameMs = 50;       // frames are at least this far apart
inline constexpr int kPicturePixelsPerFrame = 4;  // along the longer axis
// A step takes at most about this many frames (3 s), however long it is on screen:
// longer steps move faster, each hop keeping at least one frame.
inline constexpr int kMaxStepFrames = 60;
inline constexpr int kStepSoundMs = 200;        // pause after the sound that ends a step

struct RouteAnimationHooks {
  // Shows one frame: the view centred on `at` (picture pixels), the route marks and the
  // marker there.
  std::function<void(MapPoint at)> drawFrame;
  // Starts a wave sound and returns at once.
  std::function<void(int wave)> play;
  // Pauses the replay for `ms` milliseconds (may return early when it is cancelled).
  std::function<void(int ms)> sleep;
  // Milliseconds of a steady clock; null = the platform's tick count.
  std::function<uint32_t()> tick;
};

// Frames the marker takes from a to b: one per 4 picture pixels of the longer axis, at
// least one.
int MarkerFrameCount(MapPoint a, MapPoint b);
// Where the marker stands in frame i of n (1-based; frame n is at b).
MapPoint MarkerFramePoint(MapPoint a, MapPoint b, int i, int n);

// The picture point of the stop the walk stands at; false without a route.
bool RoutePositionPoint(const CMap& map, MapPoint* at);

// Frames of the step that starts at the walk's position, before any speeding up.
int StepFrameCount(const CMap& map);

// Moves the marker from a to b (picture pixels) in `frames` frames (0: as
// MarkerFrameCount says) while animationRunning is set; with animationSkip set it
// jumps to b.
void AnimateMarker(CMap& map, MapPoint a, MapPoint b, const RouteAnimationHooks& hooks,
                   int frames = 0);

// Walks the route on to the next step boundary, moving the marker stop by stop, with
// the sounds unless `silent`. False when there is no route or the step was cancelled
// (the walk still ends on the boundary, without drawing or sound); true when it ran to
// its end, and the caller then refreshes the information pane.
bool AnimateStep(CMap& map, bool silent, const RouteAnimationHooks& hooks);

// One frame with the marker at the walk's stop, the view centred on it.
void ShowRoutePosition(CMap& map, const RouteAnimationHooks& hooks);

/*
 * Replays a route one step at a time. AnimateStep advances the walk one flow at a time and moves a
 * marker between the stops' picture points through AnimateMarker until the walk reaches a leg
 * start. It plays sounds at passed stops and at the step's end. Drawing, sound, sleep and clock
 * come through RouteAnimationHooks, any of which may be empty. The map's animationRunning and
 * animationSkip flags are set at the start, checked between frames and hops, and animationRunning
 * is cleared when AnimateStep returns.
 */
#include "viewer/route_animation.h"

#include <algorithm>
#include <cstdlib>

#include "database/map.h"
#include "journey/route_walk.h"
#include "platform/tick_count.h"

namespace {

bool PointOf(const FlowNode* node, MapPoint* at) {
  if (node == nullptr || node->location == nullptr) return false;
  *at = {node->location->x(), node->location->y()};
  return true;
}

uint32_t Now(const RouteAnimationHooks& hooks) { return hooks.tick ? hooks.tick() : TickCount(); }

void Play(const RouteAnimationHooks& hooks, int wave) {
  if (hooks.play) hooks.play(wave);
}

void Sleep(const RouteAnimationHooks& hooks, int ms) {
  if (hooks.sleep && ms > 0) hooks.sleep(ms);
}

// Route flows from the start: more iterations than that cannot be a walk forward.
int32_t RouteLength(const CMap& map) {
  int32_t count = 0;
  const FlowNode* start = RouteStartNode(map);
  // Counts the flows along routeLink from the start node's best flow; callers use the count as an
  // upper bound on walk iterations.
  for (const Flow* flow = start ? start->bestFlow.get() : nullptr; flow; flow = flow->routeLink) ++count;
  return count;
}

}  // namespace

int MarkerFrameCount(MapPoint a, MapPoint b) {
  const int32_t longer = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  // Example: from (0,0) to (30,10) the longer axis is 30, so 30 / 4 = 7 frames; a zero-length move
  // still gets one frame.
  return std::max(longer / kPicturePixelsPerFrame, 1);
}

MapPoint MarkerFramePoint(MapPoint a, MapPoint b, int i, int n) {
  if (i >= n) return b;
  // Integer division truncates: frame 3 of 7 from x 0 to x 30 lands on 3 * 30 / 7 = 12.
  return {a.x + i * (b.x - a.x) / n, a.y + i * (b.y - a.y) / n};
}

bool RoutePositionPoint(const CMap& map, MapPoint* at) {
  return map.routeValid && PointOf(CurrentStepNode(map), at);
}

int StepFrameCount(const CMap& map) {
  int total = 0;
  Flow* flow = CurrentStepFlow(map);
  const Flow* last = LegEnd(flow);
  // Sums the hop frames from the current step's flow up to and including LegEnd, with the route
  // length capping the walk.
  for (int32_t guard = RouteLength(map); flow != nullptr && guard > 0; --guard) {
    MapPoint a{}, b{};
    if (PointOf(flow->from, &a) && PointOf(flow->to, &b)) total += MarkerFrameCount(a, b);
    if (flow == last) break;
    flow = flow->routeLink;
  }
  return total;
}

void AnimateMarker(CMap& map, MapPoint a, MapPoint b, const RouteAnimationHooks& hooks,
                   int frames) {
  const int n = frames > 0 ? frames : MarkerFrameCount(a, b);
  for (int i = 1; i <= n && map.animationRunning; ++i) {
    // Skipping jumps the counter to the last frame, so one more frame is drawn at b and then the
    // loop ends.
    if (map.animationSkip) i = n;
    const uint32_t start = Now(hooks);
    if (hooks.drawFrame) hooks.drawFrame(MarkerFramePoint(a, b, i, n));
    // Unsigned subtraction keeps the elapsed time correct across a clock wrap. A 20 ms draw is
    // followed by a 30 ms pause.
    const uint32_t spent = Now(hooks) - start;
    if (spent < static_cast<uint32_t>(kMarkerFrameMs)) {
      Sleep(hooks, kMarkerFrameMs - static_cast<int>(spent));
    }
  }
}

bool AnimateStep(CMap& map, bool silent, const RouteAnimationHooks& hooks) {
  if (!map.routeValid) return false;
  map.animationRunning = 1;
  map.animationSkip = 0;
  const int stepFrames = StepFrameCount(map);
  // Every pass moves one flow on, and the arrival is a boundary: the bound only guards
  // against a route that is not what the walk expects.
  for (int32_t pass = 0, passes = RouteLength(map) + 1; pass < passes; ++pass) {
    MapPoint from{}, to{};
    const bool hasFrom = PointOf(CurrentStepNode(map), &from);
    const FlowNode* next = StepForward(map);
    const bool hasTo = PointOf(next, &to);
    const bool boundary = IsLegStart(map) != 0;
    // Once cancelled, the walk keeps stepping without drawing so that it still stops on the next
    // boundary.
    if (!map.animationRunning) {
      if (boundary) break;
      continue;
    }
    if (hasFrom && hasTo) {
      int frames = MarkerFrameCount(from, to);
      // Long steps are compressed to about kMaxStepFrames in total: with stepFrames 120, a
      // 10-frame hop gets 10 * 60 / 120 = 5 frames.
      if (stepFrames > kMaxStepFrames) {
        frames = std::max(1, static_cast<int>(int64_t{frames} * kMaxStepFrames / stepFrames));
      }
      AnimateMarker(map, from, to, hooks, frames);
    }
    const Location* stop = next != nullptr ? next->location.get() : nullptr;
    if (boundary) {
      // Cancelled during the last frames: no sound then.
      if (!silent && map.animationRunning) {
        // The sound depends on where the step ended: the start location, the end location, or
        // otherwise a change of service.
        Play(hooks, stop != nullptr && stop == map.startLocation ? kJourneyStartSound
                    : stop != nullptr && stop == map.endLocation ? kJourneyEndSound
                                                                 : kChangeSound);
        Sleep(hooks, kStepSoundMs);
      }
      break;
    }
    if (stop != nullptr && stop->name != nullptr && stop->name[0] != 0 && !silent &&
        !map.animationSkip && map.animationRunning) {
      Play(hooks, kStopPassedSound);
    }
  }
  // Cleared here unless the caller cleared it first: then the step was cancelled.
  return map.animationRunning.exchange(0) != 0;
}

void ShowRoutePosition(CMap& map, const RouteAnimationHooks& hooks) {
  MapPoint at;
  if (!RoutePositionPoint(map, &at)) return;
  map.animationRunning = 1;
  map.animationSkip = 0;
  // With a and b equal, the marker gets one frame, so this draws once and pauses for up to
  // kMarkerFrameMs.
  AnimateMarker(map, at, at, hooks);
  map.animationRunning = 0;
}

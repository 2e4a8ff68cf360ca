// The journey replay's walk: frames of the travelling marker, the sounds, skipping and
// cancelling, with the drawing and the pauses recorded instead of shown.
#include "viewer/route_animation.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "database/map.h"
#include "journey/journey_map.h"
#include "journey/route_walk.h"

namespace {

TEST(MarkerFrames, OneFramePerFourPicturePixelsOfTheLongerAxis) {
  struct Case {
    MapPoint a, b;
    int frames;
  };
  const Case kCases[] = {
      {{100, 100}, {140, 100}, 10}, {{100, 100}, {100, 100}, 1}, {{0, 0}, {3, -3}, 1},
      {{0, 0}, {-8, 21}, 5},        {{50, 50}, {10, 46}, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
    EXPECT_EQ(MarkerFrameCount(c.a, c.b), c.frames);
    const MapPoint last = MarkerFramePoint(c.a, c.b, c.frames, c.frames);
    EXPECT_EQ(last.x, c.b.x);
    EXPECT_EQ(last.y, c.b.y);
  }
  const MapPoint first = MarkerFramePoint({100, 100}, {140, 60}, 1, 10);
  EXPECT_EQ(first.x, 104);
  EXPECT_EQ(first.y, 96);
}

// Red A>B>C, Blue C>(unnamed 20)>D, a walk D>E: three steps and the arrival. A, B, C, D
// and E lie 100 picture pixels apart; 20 lies between C and D.
class Replay : public ::testing::Test {
 protected:
  Replay() : net_({"10,1,1,50,1,10,2,10,3", "20,2,,50,3,10,20,10,4", "30,3,,0,4,10,5"}) {
    net_.SetJourney(1, 5);
    EXPECT_EQ(FindRoute(map(), kQuickestRoute), 1);
    ResetStep(map());
    hooks_.drawFrame = [this](MapPoint at) {
      frames_.push_back(at);
      if (onFrame) onFrame(static_cast<int>(frames_.size()));
    };
    hooks_.play = [this](int wave) { sounds_.push_back(wave); };
    hooks_.sleep = [this](int ms) { pauses_.push_back(ms); };
    hooks_.tick = [] { return 0u; };  // every frame is quick: each one pauses 50 ms
  }
  CMap& map() { return net_.map(); }
  int Stop() { return CurrentStepNode(map())->location->id; }
  int SoundPauses() const {
    int count = 0;
    for (int ms : pauses_) count += ms == kStepSoundMs;
    return count;
  }

  JourneyMap net_;
  RouteAnimationHooks hooks_;
  std::function<void(int frame)> onFrame;
  std::vector<MapPoint> frames_;
  std::vector<int> sounds_;
  std::vector<int> pauses_;
};

TEST_F(Replay, StepsStopByStopToEachBoundaryWithItsSounds) {
  struct Step {
    int stop, frames;
    std::vector<int> sounds;
  };
  // A>B>C: 25 + 25 frames, a tick at B, the change chime at C. C>20>D: 12 + 37 frames,
  // no tick at the unnamed 20.
  // D>E ends the journey; a step at the arrival stays there in one frame.
  const Step kSteps[] = {
      {3, 50, {kStopPassedSound, kChangeSound}},
      {4, 49, {kChangeSound}},
      {5, 25, {kJourneyEndSound}},
      {5, 1, {kJourneyEndSound}},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.stop);
    frames_.clear(), sounds_.clear(), pauses_.clear();
    EXPECT_TRUE(AnimateStep(map(), false, hooks_));
    EXPECT_EQ(Stop(), step.stop);
    EXPECT_EQ(static_cast<int>(frames_.size()), step.frames);
    EXPECT_EQ(sounds_, step.sounds);
    EXPECT_EQ(SoundPauses(), 1);
    EXPECT_EQ(static_cast<int>(pauses_.size()), step.frames + 1);
    EXPECT_FALSE(map().animationRunning);
  }
  const Location* e = net_.At(5);
  EXPECT_EQ(frames_.back().x, e->x());
  EXPECT_EQ(frames_.back().y, e->y());
}

// A>B>C>D>E on one line is 100 frames at the natural pace: it is sped up to about 3 s,
// each hop its share, still passing every stop.
TEST(ReplayLongStep, LastsAtMostAboutThreeSeconds) {
  JourneyMap net({"10,1,1,50,1,10,2,10,3,10,4,10,5"});
  net.SetJourney(1, 5);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  ResetStep(net.map());
  EXPECT_EQ(StepFrameCount(net.map()), 100);
  std::vector<MapPoint> frames;
  int ticks = 0;
  RouteAnimationHooks hooks;
  hooks.drawFrame = [&](MapPoint at) { frames.push_back(at); };
  hooks.play = [&](int wave) { ticks += wave == kStopPassedSound; };
  hooks.tick = [] { return 0u; };
  EXPECT_TRUE(AnimateStep(net.map(), false, hooks));
  EXPECT_EQ(static_cast<int>(frames.size()), kMaxStepFrames);
  EXPECT_EQ(frames[14].x, net.At(2)->x());  // B after a quarter of the frames
  EXPECT_EQ(frames.back().x, net.At(5)->x());
  EXPECT_EQ(ticks, 3);
}

TEST_F(Replay, SilentStepsMakeNoSoundAndDoNotPauseForOne) {
  EXPECT_TRUE(AnimateStep(map(), true, hooks_));
  EXPECT_EQ(Stop(), 3);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(SoundPauses(), 0);
}

TEST_F(Replay, SkipJumpsEachRemainingHopInOneFrameWithoutTicks) {
  onFrame = [this](int frame) {
    if (frame == 3) map().animationSkip = 1;
  };
  EXPECT_TRUE(AnimateStep(map(), false, hooks_));
  // Three frames towards B, then B at once, then C at once; B passes without a tick.
  ASSERT_EQ(frames_.size(), 5u);
  EXPECT_EQ(frames_[3].x, net_.At(2)->x());
  EXPECT_EQ(frames_[4].x, net_.At(3)->x());
  EXPECT_EQ(Stop(), 3);
  EXPECT_EQ(sounds_, std::vector<int>{kChangeSound});
}

TEST_F(Replay, CancelStopsDrawingAndSoundButEndsTheWalkOnTheBoundary) {
  onFrame = [this](int frame) {
    if (frame == 3) map().animationRunning = 0;
  };
  EXPECT_FALSE(AnimateStep(map(), false, hooks_));
  EXPECT_EQ(frames_.size(), 3u);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(Stop(), 3);
  EXPECT_FALSE(map().animationRunning);
}

TEST_F(Replay, WithoutARouteNothingMoves) {
  map().routeValid = 0;
  EXPECT_FALSE(AnimateStep(map(), false, hooks_));
  ShowRoutePosition(map(), hooks_);
  EXPECT_TRUE(frames_.empty());
  EXPECT_FALSE(map().animationRunning);
  MapPoint at;
  EXPECT_FALSE(RoutePositionPoint(map(), &at));
}

TEST_F(Replay, PositionIsOneFrameAtTheWalksStop) {
  StepForward(map());
  ShowRoutePosition(map(), hooks_);
  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].x, net_.At(2)->x());
  EXPECT_EQ(frames_[0].y, net_.At(2)->y());
  EXPECT_TRUE(sounds_.empty());
  EXPECT_FALSE(map().animationRunning);
}

}  // namespace

// Which related map a tap leads to, and where the point lands there.
#include "viewer/related_map_link.h"

#include <gtest/gtest.h>

#include "support/map_fixture.h"
#include "viewer/app_state.h"

namespace {

// Two overlapping areas: A (0..100) centred on 50, B (40..120) centred on 80; C far away
// with an empty source width; D an exact copy of A further down the list.
class RelatedMapLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Load()) << fixture_.error();
    map_ = &fixture_.map();
  }

  Location* At(int x, int y) { return map_->FindNearestLocation(x, y, 1); }

  MapFixture fixture_{DabText({"<Mivo Version>", "420", "<Name>", "Links,x,y", "<Locations>",
                               "0,Stations,0,100,0,0,0", "1,90,50,Inside", "2,500,500,Outside",
                               "</Locations>", "<Related Maps>", "0,0,100,100,A,0,0,1000,1000",
                               "40,40,120,120,B,0,0,80,80", "300,300,300,400,C,7,8,70,80",
                               "0,0,100,100,D,0,0,1,1", "</Related Maps>", "<Images>",
                               "links.kzm", "</Images>"})};
  CMap* map_ = nullptr;
  AppState state_;
};

TEST_F(RelatedMapLinkTest, NearestCentreWinsAndTheEarlierOnATie) {
  struct Case {
    MapPoint tap;
    const char* map;
    MapPoint carried;
  } cases[] = {
      {{30, 30}, "A", {300, 300}},  // only A (and its copy D, later) holds it
      {{70, 70}, "B", {30, 30}},    // both: B's centre (80, 80) is nearer than (50, 50)
      {{65, 65}, "A", {650, 650}},  // equally far from both centres: the earlier
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    ASSERT_TRUE(FindRelatedMapLink(*map_, c.tap, nullptr, state_));
    EXPECT_EQ(ToUtf8(state_.linkMapName), c.map);
    EXPECT_EQ(state_.linkTargetPoint.x, c.carried.x);
    EXPECT_EQ(state_.linkTargetPoint.y, c.carried.y);
  }
}

TEST_F(RelatedMapLinkTest, SelectedLocationCarriesOverOrFindsTheArea) {
  // Tap and location in the same area: the location's point is carried over.
  ASSERT_TRUE(FindRelatedMapLink(*map_, {10, 10}, At(90, 50), state_));
  EXPECT_EQ(ToUtf8(state_.linkMapName), "A");
  EXPECT_EQ(state_.linkTargetPoint.x, 900);
  EXPECT_EQ(state_.linkTargetPoint.y, 500);
  // No area under the tap: the selected location's area counts.
  ASSERT_TRUE(FindRelatedMapLink(*map_, {200, 200}, At(90, 50), state_));
  EXPECT_EQ(ToUtf8(state_.linkMapName), "B");
  EXPECT_EQ(state_.linkSourceRect.left, 40);
  EXPECT_EQ(state_.linkTargetRect.right, 80);
  // Neither: nothing, and the name is emptied.
  EXPECT_FALSE(FindRelatedMapLink(*map_, {200, 200}, At(500, 500), state_));
  EXPECT_EQ(state_.linkMapName[0], 0);
  EXPECT_FALSE(FindRelatedMapLink(*map_, {200, 200}, nullptr, state_));
}

TEST_F(RelatedMapLinkTest, EmptySourceAreaIsNeverHitAndEdgesAreHalfOpen) {
  EXPECT_FALSE(FindRelatedMapLink(*map_, {300, 350}, nullptr, state_));  // zero width
  EXPECT_FALSE(FindRelatedMapLink(*map_, {120, 60}, nullptr, state_));   // right edge
  ASSERT_TRUE(FindRelatedMapLink(*map_, {119, 60}, nullptr, state_));
  EXPECT_EQ(ToUtf8(state_.linkMapName), "B");
}

}  // namespace

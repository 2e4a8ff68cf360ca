/*
 * Exercises the in-memory user-locations model of a loaded map, without touching a file. The first
 * add creates a category named User Locations at the end of the map's categories. Up to 50 slots
 * are handed out, and deleting a place frees its slot for the next add; deleting the last place
 * releases the whole model. Updates and deletes accept only locations of this model, and texts are
 * cut to 127 and 255 characters.
 */
#include <gtest/gtest.h>

#include "database/map_queries.h"
#include "userlocations/user_locations_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class UserLocationsModelTest : public UserLocationsFixture, public ::testing::Test {};

TEST_F(UserLocationsModelTest, FirstAddMakesTheCategoryAtTheEndOfTheCategories) {
  EXPECT_EQ(map().CountUserLocations(), 0);
  Location* home = map().AddUserLocation(u"Home", nullptr, 120, 340);
  ASSERT_TRUE(home);
  ASSERT_TRUE(map().userCategory);
  EXPECT_EQ(map().firstCategory->next, map().userCategory);
  EXPECT_EQ(ToUtf8(map().userCategory->name), "User Locations");
  EXPECT_EQ(map().userCategory->kind, 0);
  EXPECT_EQ(map().userCategory->firstLocation, home);
  EXPECT_EQ(FindLocationByName(u"Home", map().userCategory->firstLocation), home);
  EXPECT_EQ(home->x(), 120);
  EXPECT_EQ(home->y(), 340);
  EXPECT_EQ(home->details, nullptr);
  EXPECT_EQ(map().CountUserLocations(), 1);
  EXPECT_EQ(map().CreateUserLocations(), 0);  // one model per map
}

TEST_F(UserLocationsModelTest, FiftySlotsThenNone) {
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(map().AddUserLocation(u"L", nullptr, i, i)) << i;
  // The 51st add returns null, and the count and the chain stay at 50.
  EXPECT_EQ(map().AddUserLocation(u"One too many", nullptr, 0, 0), nullptr);
  EXPECT_EQ(map().CountUserLocations(), 50);
  int chained = 0;
  for (const Location* l = map().userCategory->firstLocation; l; l = l->next) ++chained;
  EXPECT_EQ(chained, 50);
}

TEST_F(UserLocationsModelTest, FreedSlotIsReusedFirstWithFreshTexts) {
  Location* a = map().AddUserLocation(u"A", u"notes of A", 1, 1);
  Location* b = map().AddUserLocation(u"B", nullptr, 2, 2);
  ASSERT_EQ(map().DeleteUserLocation(a), 1);
  EXPECT_EQ(map().CountUserLocations(), 1);
  // With no coordinates given, the position is 0. The freed slot is reused, comes first in the
  // chain ahead of B, and A's notes are gone.
  Location* c = map().AddUserLocation(u"C", nullptr, std::nullopt, std::nullopt);
  EXPECT_EQ(c, a);
  EXPECT_EQ(c->details, nullptr);
  EXPECT_EQ(c->position, 0u);
  EXPECT_EQ(Slots(), (Strings{"0,0,0,C", "0,2,2,B"}));
  (void)b;
}

TEST_F(UserLocationsModelTest, UpdateChangesOnlyWhatIsGiven) {
  Location* home = map().AddUserLocation(u"Home", u"old", 10, 20);
  // A null text or a std::nullopt coordinate leaves that field as it was. A y of 65535 is
  // accepted.
  ASSERT_EQ(map().UpdateUserLocation(home, nullptr, nullptr, 300, std::nullopt), 1);
  EXPECT_EQ(Slots(), Strings{"0,300,20,Home|old"});
  ASSERT_EQ(map().UpdateUserLocation(home, nullptr, u"new", std::nullopt, 65535), 1);
  EXPECT_EQ(Slots(), Strings{"0,300,65535,Home|new"});
  ASSERT_EQ(map().UpdateUserLocation(home, u"House", nullptr, std::nullopt, std::nullopt), 1);
  EXPECT_EQ(Slots(), Strings{"0,300,65535,House|new"});
}

TEST_F(UserLocationsModelTest, LongTextsAreCutToTheirAreas) {
  std::u16string name(300, u'n'), notes(400, u'x');
  Location* l = map().AddUserLocation(name.c_str(), notes.c_str(), 0, 0);
  // Over-long texts are cut to 127 and 255 characters, on add and again on update.
  EXPECT_EQ(TextLength(l->name), 127u);
  EXPECT_EQ(TextLength(l->details), 255u);
  map().UpdateUserLocation(l, name.c_str(), notes.c_str(), std::nullopt, std::nullopt);
  EXPECT_EQ(TextLength(l->name), 127u);
  EXPECT_EQ(TextLength(l->details), 255u);
}

TEST_F(UserLocationsModelTest, ForeignLocationsAreRefused) {
  Location* central = map().firstCategory->firstLocation;
  EXPECT_EQ(map().UpdateUserLocation(central, u"Hijacked", nullptr, 1, 1), 0);  // no model
  map().AddUserLocation(u"Home", nullptr, 1, 1);
  EXPECT_EQ(map().UpdateUserLocation(central, u"Hijacked", nullptr, 1, 1), 0);
  // Deleting a map location or null returns 0 and leaves Central unchanged.
  EXPECT_EQ(map().DeleteUserLocation(central), 0);
  EXPECT_EQ(map().DeleteUserLocation(nullptr), 0);
  EXPECT_EQ(ToUtf8(central->name), "Central");
  EXPECT_EQ(central->x(), 120);
}

TEST_F(UserLocationsModelTest, DeletingTheLastReleasesTheModelAndAddingStartsAfresh) {
  Location* only = map().AddUserLocation(u"Only", nullptr, 1, 1);
  // The kind is changed so the tests can see that the model made by the next add starts again at
  // kind 0.
  map().userCategory->kind = 3;
  ASSERT_EQ(map().DeleteUserLocation(only), 1);
  EXPECT_EQ(map().userCategory, nullptr);
  EXPECT_FALSE(map().userArena.data());
  EXPECT_EQ(map().firstCategory->next, nullptr);
  // The freed pointer belongs to no model now, so a second delete is refused.
  EXPECT_EQ(map().DeleteUserLocation(only), 0);
  ASSERT_TRUE(map().AddUserLocation(u"Again", nullptr, 1, 1));
  EXPECT_EQ(map().userCategory->kind, 0);
  EXPECT_EQ(ToUtf8(map().userCategory->name), "User Locations");
}

TEST_F(UserLocationsModelTest, ReleaseWorksWithOrWithoutTheDatabase) {
  map().AddUserLocation(u"Home", nullptr, 1, 1);
  map().ReleaseUserLocations();
  EXPECT_EQ(map().firstCategory->next, nullptr);
  EXPECT_EQ(map().CountUserLocations(), 0);

  // The order of unloading: database first, then the user locations.
  map().AddUserLocation(u"Home", nullptr, 1, 1);
  map().ReleaseDatabase();
  map().ReleaseUserLocations();
  // Releasing after the database still clears the model and its memory.
  EXPECT_EQ(map().userCategory, nullptr);
  EXPECT_FALSE(map().userArena.data());

  // A map without categories: the user category becomes the first.
  map().AddUserLocation(u"Home", nullptr, 1, 1);
  EXPECT_EQ(map().firstCategory, map().userCategory);
  map().ReleaseUserLocations();
  EXPECT_EQ(map().firstCategory, nullptr);
}

}  // namespace

/*
 * Checks a fresh AppState: browse screen first, no map shown, empty catalogue, history and flags.
 * It then checks that MapShown needs both a current map and its imagesLoaded flag, and that
 * Loading hands back the state's catalogue and window.
 */
#include "viewer/app_state.h"

#include <gtest/gtest.h>

namespace {

TEST(AppStateTest, StartsWithNothingShownAndBrowseFirst) {
  AppState state;
  EXPECT_EQ(state.lookupScreen, kLookupBrowse);
  EXPECT_FALSE(state.MapShown());
  EXPECT_EQ(CountMaps(state.catalogue), 0);
  EXPECT_EQ(state.history.Peek(), nullptr);
  EXPECT_EQ(state.viewFlags, 0u);
  EXPECT_EQ(state.linkMapName[0], 0);

  // A map is shown only once its pictures are loaded.
  CMap map(u"/nonexistent/map.DAB");
  state.currentMap = &map;
  EXPECT_FALSE(state.MapShown());
  map.imagesLoaded = 1;
  EXPECT_TRUE(state.MapShown());
  map.imagesLoaded = 0;

  MapLoading loading = state.Loading(nullptr);
  EXPECT_EQ(loading.catalogue, &state.catalogue);
  EXPECT_EQ(loading.window, state.mainWindow);
}

}  // namespace

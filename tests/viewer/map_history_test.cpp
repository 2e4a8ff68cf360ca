/*
 * Exercises MapHistory as a ring of ten map slots: each push stores at the top index and advances
 * it with wrap-around, an eleventh push overwrites the oldest, pops step back and give null for
 * empty slots, and Clear empties every slot and resets top to 0. Fake addresses suffice since
 * entries are only compared.
 */
#include "viewer/map_history.h"

#include <gtest/gtest.h>

namespace {

// Distinct addresses stand for maps; the history never looks inside them.
CMap* M(int i) { return reinterpret_cast<CMap*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

TEST(MapHistoryTest, TenJumpsComeBackInReverseOrder) {
  MapHistory history;
  for (int i = 0; i < 10; ++i) history.Push(M(i));
  EXPECT_EQ(history.top(), 0);
  EXPECT_EQ(history.Peek(), M(9));
  for (int i = 9; i >= 0; --i) EXPECT_EQ(history.Pop(), M(i)) << i;
  EXPECT_EQ(history.Pop(), nullptr);
}

TEST(MapHistoryTest, EleventhJumpOverwritesTheOldest) {
  MapHistory history;
  for (int i = 0; i <= 10; ++i) history.Push(M(i));
  for (int i = 10; i >= 1; --i) EXPECT_EQ(history.Pop(), M(i)) << i;
  EXPECT_EQ(history.Pop(), nullptr);  // M(0) was overwritten
}

TEST(MapHistoryTest, PopOnEmptyGivesNullAndStillMovesTop) {
  MapHistory history;
  EXPECT_EQ(history.Peek(), nullptr);
  EXPECT_EQ(history.Pop(), nullptr);
  // Popping an empty history still moves top back from 0 to 9, so the next push lands in slot 9.
  EXPECT_EQ(history.top(), 9);
  history.Push(M(1));  // lands in slot 9, top wraps to 0
  EXPECT_EQ(history.top(), 0);
  EXPECT_EQ(history.Peek(), M(1));
  EXPECT_EQ(history.top(), 0);
  EXPECT_EQ(history.Pop(), M(1));
}

TEST(MapHistoryTest, ClearEmptiesEverything) {
  MapHistory history;
  for (int i = 0; i < 4; ++i) history.Push(M(i));
  history.Clear();
  EXPECT_EQ(history.top(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(history.Pop(), nullptr);
}

}  // namespace

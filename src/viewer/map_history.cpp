/*
 * Keeps a fixed ring of map pointers. Push writes at top and advances, Pop steps back and empties
 * that slot, and Peek reads the slot Pop would take. After ten pushes the next one overwrites the
 * oldest.
 */
#include "viewer/map_history.h"

void MapHistory::Clear() {
  for (CMap*& entry : entries_) entry = nullptr;
  top_ = 0;
}

void MapHistory::Push(CMap* map) {
  entries_[top_] = map;
  top_ = (top_ + 1) % HISTORY_SIZE;
}

CMap* MapHistory::Pop() {
  top_ = (top_ + HISTORY_SIZE - 1) % HISTORY_SIZE;
  CMap* map = entries_[top_];
  entries_[top_] = nullptr;
  return map;
}

CMap* MapHistory::Peek() const { return entries_[(top_ + HISTORY_SIZE - 1) % HISTORY_SIZE]; }

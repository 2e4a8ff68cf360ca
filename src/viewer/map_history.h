// MapHistory: the maps the user left by following a link or by choosing another map, for
// Back. A ring of ten: an eleventh entry overwrites the oldest.
#pragma once

class CMap;

inline constexpr int HISTORY_SIZE = 10;

class MapHistory {
 public:
  // All entries empty, top 0.
  void Clear();
  // Stores the map at top and moves top on, wrapping from 9 to 0.
  void Push(CMap* map);
  // Moves top back (wrapping from 0 to 9) and takes the entry there, leaving it empty;
  // null when it was empty (top still moves back).
  CMap* Pop();
  // The entry Pop would return, without changing anything.
  CMap* Peek() const;

  int top() const { return top_; }

 private:
  CMap* entries_[HISTORY_SIZE] = {};
  int top_ = 0;
};

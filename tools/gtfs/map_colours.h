// Reduces a drawn map to the 256 colours of a map picture. The drawing is made of a
// few known colours (the ground, the lines, the marks) and the blends antialiasing
// makes of them; when the drawing has more than 256 colours, the table holds the known
// colours and steps of each toward the white ground; a pixel of a table colour keeps it,
// and a blend takes the nearest entry made from a colour drawn within two pixels of it
// (or white; or a grey it nearly is), so the edge where two lines meet never shows a
// third line's colour. With
// 256 colours or fewer, the colours are kept exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gtfs {

struct IndexedMap {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;    // top row first, width bytes per row
  std::vector<uint32_t> colours;  // 0x00RRGGBB, 1 to 256 entries
};

// `pixels` are 0x00RRGGBB, top row first; `known` the drawing's own colours (white
// and any duplicates may be among them). Deterministic: the same pixels give the same
// table and indices.
IndexedMap ReduceColours(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                         const std::vector<uint32_t>& known);

// The same, given a band of rows at a time, so that a big picture need never be held
// whole in true colour: only the reduced picture and the last few rows are kept.
class ColourReducer {
 public:
  ColourReducer(int32_t width, int32_t height, const std::vector<uint32_t>& known);
  ColourReducer(const ColourReducer&) = delete;
  ColourReducer& operator=(const ColourReducer&) = delete;
  ~ColourReducer();

  // The next `rows` rows, top first, `width` pixels each (the top byte is ignored).
  // Rows beyond the picture's height are ignored.
  void AddRows(const uint32_t* pixels, int32_t rows);
  // The reduced picture, once every row has been given.
  IndexedMap Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gtfs

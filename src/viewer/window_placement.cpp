/*
 * Reads and writes the main window's saved position, size, maximized flag and pane height as six
 * DWORD values, each load or save inside one SettingsBatch. Loading checks the numbers so a
 * damaged store gives the zero "never stored" geometry.
 */
#include "viewer/window_placement.h"

#include "platform/registry_value.h"

namespace {

// No screen is this large: a bigger stored size is damage, not a choice.
constexpr int32_t kLargestSide = 32768;

bool Plausible(int32_t side) { return side > 0 && side <= kLargestSide; }

}  // namespace

WindowPlacement LoadWindowPlacement() {
  SettingsBatch batch;
  WindowPlacement placement;
  ReadDwordValue(kWindowLeftValue, &placement.left);
  ReadDwordValue(kWindowTopValue, &placement.top);
  ReadDwordValue(kWindowWidthValue, &placement.width);
  ReadDwordValue(kWindowHeightValue, &placement.height);
  ReadDwordValue(kWindowMaximizedValue, &placement.maximized);
  ReadDwordValue(kPaneHeightValue, &placement.paneHeight);
  // One implausible value clears all four, since HasGeometry then reports nothing stored. A width
  // of 40000 resets left and top as well.
  if (!Plausible(placement.width) || !Plausible(placement.height) ||
      placement.left < -kLargestSide || placement.left > kLargestSide ||
      placement.top < -kLargestSide || placement.top > kLargestSide) {
    placement.left = placement.top = placement.width = placement.height = 0;
  }
  // The pane height is checked on its own, so bad geometry keeps a good pane height.
  if (!Plausible(placement.paneHeight)) placement.paneHeight = 0;
  return placement;
}

void SaveWindowPlacement(const WindowPlacement& placement) {
  SettingsBatch batch;
  WriteDwordValue(kWindowLeftValue, placement.left);
  WriteDwordValue(kWindowTopValue, placement.top);
  WriteDwordValue(kWindowWidthValue, placement.width);
  WriteDwordValue(kWindowHeightValue, placement.height);
  WriteDwordValue(kWindowMaximizedValue, placement.maximized);
  WriteDwordValue(kPaneHeightValue, placement.paneHeight);
}

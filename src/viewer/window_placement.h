// Where the main window was and how tall its information pane was, kept from one run
// to the next in the settings store.
#pragma once

#include <cstdint>

inline constexpr char16_t kWindowLeftValue[] = u"Window Left";
inline constexpr char16_t kWindowTopValue[] = u"Window Top";
inline constexpr char16_t kWindowWidthValue[] = u"Window Width";
inline constexpr char16_t kWindowHeightValue[] = u"Window Height";
inline constexpr char16_t kWindowMaximizedValue[] = u"Window Maximized";
inline constexpr char16_t kPaneHeightValue[] = u"Pane Height";

// Logical (device-independent) pixels; a width or height of 0 means "never stored".
struct WindowPlacement {
  int32_t left = 0, top = 0, width = 0, height = 0;
  int32_t maximized = 0;
  int32_t paneHeight = 0;  // the pane's text area as the user last sized it; 0 = never

  bool HasGeometry() const { return width > 0 && height > 0; }
};

// What is stored; sizes that are negative or absurd read as never stored.
WindowPlacement LoadWindowPlacement();
void SaveWindowPlacement(const WindowPlacement& placement);

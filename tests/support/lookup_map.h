// More of the viewer's test map for the lookup screens: a category that is never
// listed, a second category sharing a name with another, and information pages out of
// alphabetical order. Passed as WriteViewerMap's `sections`.
#pragma once

#include <cstdio>
#include <string>

inline const std::string kLookupSections =
    "<Locations>\n1,Hidden,0,0,0,0,0\n40,10,10,Hidden Park\n</Locations>\n"
    "<Locations>\n0,Places,0,300,0,0,0\n22,380,20,Zoo,Animals\n23,390,30\n</Locations>\n"
    "<Information>\nZebra Facts\n<b>Stripes</b>\n"
    "<Information>\nAbout&#0044; this map\nMade for tests\n";

// `count` places called "Kiosk 000", "Kiosk 001", ... in a category of their own.
inline std::string KioskSections(int count) {
  std::string text = "<Locations>\n0,Kiosks,0,0,0,0,0\n";
  for (int i = 0; i < count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d,%d,Kiosk %03d\n", 100 + i, 10 + i, 280, i);
    text += line;
  }
  return text + "</Locations>\n";
}

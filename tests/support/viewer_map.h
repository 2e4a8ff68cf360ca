// A small map for the viewer's tests, written into a test's folder: a 400 x 300 picture
// of four colour bands, stations on two lines, a place with co-ordinates, a place
// without, and a calibration area, so that every line of the information pane shows.
#pragma once

#include <string>
#include <vector>

#include "mapview/picture_writer.h"
#include "support/temp_dir.h"

inline constexpr int kViewerMapWidth = 400;
inline constexpr int kViewerMapHeight = 300;

// Writes "<folder>/<file>.dab" and its picture; `name` is the map's name, `sections` more
// database sections (lines ending in "\n").
inline void WriteViewerMap(const TempDir& dir, const std::string& folder, const std::string& file,
                           const std::string& name, const std::string& sections = "") {
  const std::string dab =
      "<Mivo Version>\n420\n<Name>\n" + name + ",x,y\n"
      "<Locations>\n"
      "0,Stations,100,200,0,0,128\n"
      "1,100,150,Central\n"
      "2,200,150,North Park&#0044; East\n"
      "3,300,150,Harbour,<b>Ferry</b>&#0044; pier,51.5,-0.12\n"
      "4,200,250,Lonely\n"
      "</Locations>\n"
      "<Locations>\n"
      "0,Places,0,100,0,100,0\n"
      "20,150,100,Museum,Old things\n"
      "21,250,200,Park\n"
      "</Locations>\n"
      "<Locations>\n"
      "2,Bends,0,0,0,0,0\n"
      "30,350,250,Bend\n"
      "</Locations>\n"
      "<Lines>\n1,255,0,0,0,Red Line\n2,0,0,255,0,Blue Line\n</Lines>\n"
      "<Directions>\n1,Eastbound\n</Directions>\n"
      "<Flows>\nWeekday,Stations\n10,1,1,50,1,20,2,30,3\n11,2,,50,2,15,4\n</Flows>\n" +
      sections +
      "<Images>\n" + file + ".kzm\n</Images>\n"
      "<GPS>\n51.6,-0.2,51.4,0.0,0,0,400,300\n</GPS>\n";
  std::string lines;  // the database's lines end in CR LF
  for (char c : dab) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  dir.Write(folder + "/" + file + ".dab", lines);

  std::vector<uint8_t> bits(static_cast<size_t>(kViewerMapWidth) * kViewerMapHeight);
  for (int y = 0; y < kViewerMapHeight; ++y) {
    for (int x = 0; x < kViewerMapWidth; ++x) {
      bits[static_cast<size_t>(y) * kViewerMapWidth + x] = static_cast<uint8_t>(x / 100);
    }
  }
  IndexedPixels pixels;
  pixels.top = bits.data();
  pixels.rowStep = kViewerMapWidth;
  pixels.width = kViewerMapWidth;
  pixels.height = kViewerMapHeight;
  const uint32_t colours[4] = {0xF0F0E0, 0xE0F0F0, 0xF0E0F0, 0xE0E0E0};
  std::string picture;
  EncodePicture(pixels, colours, 4, &picture);
  dir.Write(folder + "/" + file + ".kzm", picture);
}

// A loaded map with one category of its own, and helpers for its user-locations file.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/map_fixture.h"

// A map with one category, Stations, holding Central at 120,340, so the tests can check that user
// locations leave it alone.
inline std::string SmallMapText() {
  return DabText({"<Mivo Version>", "420", "<Name>", "Metro,x,y", "<Locations>",
                  "0,Stations,0,200,0,0,0", "1,120,340,Central", "</Locations>", "<Images>",
                  "metro.kzm"});
}

class UserLocationsFixture : public MapFixture {
 public:
  // Writes the map as City.DAB and loads it, so the user file is City.usl beside it.
  UserLocationsFixture() : MapFixture(SmallMapText(), "City.DAB") { Load(); }

  std::string UslPath() const { return dir().File("City.usl"); }
  void WriteUsl(std::string_view bytes) { dir().Write("City.usl", bytes); }
  // Binary mode keeps the UTF-16 bytes and CR LF exactly as saved, for byte comparison.
  std::string ReadUsl() const {
    std::ifstream in(UslPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The user locations in slot order: "id,x,y,name|notes" per named slot.
  std::vector<std::string> Slots() {
    std::vector<std::string> out;
    if (!map().userCategory) return out;
    for (const Location* l = map().userCategory->firstLocation; l; l = l->next) {
      // Slots without a name are skipped, so nameless places do not appear.
      if (!l->name) continue;
      std::string text = std::to_string(l->id) + "," + std::to_string(l->x()) + "," +
                         std::to_string(l->y()) + "," + ToUtf8(l->name);
      if (l->details) text += "|" + ToUtf8(l->details);
      out.push_back(text);
    }
    return out;
  }

  // Walks the whole category chain, the user category included.
  int CategoryCount() {
    int n = 0;
    for (const Category* c = map().firstCategory; c; c = c->next) ++n;
    return n;
  }
};

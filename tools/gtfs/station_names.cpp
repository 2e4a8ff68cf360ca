#include "gtfs/station_names.h"

#include <map>
#include <set>
#include <vector>

namespace gtfs {

std::string CleanText(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

void MakeStationNamesUnique(const Feed& feed, Network* network) {
  Network& net = *network;
  std::map<std::string, std::vector<int32_t>> byName;
  for (size_t s = 0; s < net.stations.size(); ++s)
    byName[net.stations[s].name].push_back(static_cast<int32_t>(s));
  std::set<std::string> taken;
  for (const auto& [name, stations] : byName)
    if (stations.size() == 1) taken.insert(name);
  std::map<std::string, std::vector<int32_t>> bracketed;
  for (const auto& [name, stations] : byName) {
    if (stations.size() == 1) continue;
    for (int32_t s : stations) {
      Station& station = net.stations[s];
      std::string lines;
      for (int32_t l : station.lines) {
        const std::string& shortName = net.lines[l].shortName;
        if ((" " + lines + " ").find(" " + shortName + " ") != std::string::npos) continue;
        if (!lines.empty()) lines += ' ';
        lines += shortName;
      }
      station.name = name + " (" + lines + ")";
      bracketed[station.name].push_back(s);
      ++net.bracketed;
    }
  }
  for (const auto& [name, stations] : bracketed) {
    if (stations.size() == 1 && !taken.count(name)) continue;
    for (int32_t s : stations) {
      Station& station = net.stations[s];
      station.name.insert(station.name.size() - 1,
                          ", " + CleanText(feed.stops[station.members[0]].id));
    }
  }
  // Whatever a feed's names and ids are, no two stations may end up alike.
  std::set<std::string> used;
  for (Station& station : net.stations) {
    const std::string base = station.name;
    for (int k = 2; !used.insert(station.name).second; ++k)
      station.name = base + " " + std::to_string(k);
  }
}

}  // namespace gtfs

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

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Lower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// Street words people write in small letters although they have no vowel.
const std::set<std::string> kStreetWords = {"ST", "STS", "RD", "PL", "BLVD", "PKWY", "HWY",
                                             "DR", "LN", "CT", "SQ", "TPKE", "XWY", "BDWY",
                                             "BWAY", "CRES", "TER", "TERR", "PLZ", "HTS", "PK",
                                             "PY", "BR"};

std::string TitleWord(const std::string& word) {
  if (word[0] >= '0' && word[0] <= '9') {
    std::string out;
    for (char c : word) out += Lower(c);
    return out;
  }
  bool vowel = false;
  for (char c : word) vowel = vowel || std::string("AEIOUY").find(c) != std::string::npos;
  if (!vowel && word.size() > 1 && !kStreetWords.count(word)) return word;
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    // A letter after a lone "O'" or at the start is a capital; the rest small.
    const bool first = i == 0 || (i == 2 && word[1] == '\'' && word[0] == 'O');
    out += first ? word[i] : Lower(word[i]);
  }
  return out;
}

}  // namespace

std::string ReadableName(std::string_view name) {
  // A name in small letters throughout ("kings hwy/e 35 st") reads as one in capitals.
  int small = 0;
  bool capital = false;
  for (char c : name) small += IsLower(c), capital = capital || IsUpper(c);
  if (!capital && small >= 2) {
    std::string capitals(name);
    for (char& c : capitals) c = Upper(c);
    return ReadableName(capitals);
  }
  // Capitals throughout, but for a small "via" as headsigns write it ("FLUSHING AV via
  // NOSTRAND") and the small "c" of a "Mc" ("McDONALD AV").
  int letters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool mc = name[i] == 'c' && i > 0 && name[i - 1] == 'M' &&
                    (i == 1 || !IsUpper(name[i - 2])) && i + 1 < name.size() &&
                    IsUpper(name[i + 1]);
    if (mc) continue;
    if (IsLower(name[i])) {
      const bool alone = (i == 0 || name[i - 1] == ' ') && name.substr(i, 3) == "via" &&
                         (i + 3 == name.size() || name[i + 3] == ' ');
      if (!alone) return std::string(name);
      i += 2;
      continue;
    }
    letters += IsUpper(name[i]);
  }
  if (letters < 2) return std::string(name);
  std::string out, word;
  for (char c : name) {
    if (IsUpper(c) || c == '\'' || (!word.empty() && c >= '0' && c <= '9')) {
      word += c;
      continue;
    }
    if (!word.empty()) out += TitleWord(word), word.clear();
    if (c >= '0' && c <= '9') {
      word += c;  // "4TH": digits lead the word, its letters follow small
      continue;
    }
    out += c;
  }
  if (!word.empty()) out += TitleWord(word);
  return out;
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

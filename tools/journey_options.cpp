/*
 * Parses the options the journey commands share, loads the map with them, resolves location
 * arguments, and quotes text for JSON output. A command calls ParseJourneyOptions first, then
 * LoadJourneyMap, then FindJourneyPoint, since location lookup needs the loaded map's flow set.
 * Parsing only records the values as given; the variant, avoided lines and transfer time take
 * effect when the map is loaded.
 */
#include "journey_options.h"

#include <algorithm>
#include <cstdlib>

#include "database/map.h"
#include "database/map_queries.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

// A whole decimal number, optionally signed; false for anything else.
bool ParseWhole(const std::string& text, long long* value) {
  // More than 12 characters is refused, so the value fits a long long and the later int32 range
  // checks see the true number.
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  // strtoll would skip leading spaces and accept a '+', so these are refused separately: "-5"
  // passes, while " 5", "+5", "-" and "0x10" fail.
  return end && *end == 0 && text.find_first_of("0123456789") != std::string::npos &&
         text.find_first_of(" \t+") == std::string::npos;
}

}  // namespace

bool ParseJourneyOptions(const Args& args, const JourneyOptionSet& offered, JourneyOptions* options) {
  // The default is the first offered format; with none offered it is empty, and any --format
  // fails.
  options->format = offered.formats.empty() ? "" : offered.formats.front();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // --fewest-changes, --both and --avoid are recognised only when offered; otherwise they fall
    // to the "--" branch and fail.
    if (arg == "--fewest-changes" && offered.fewestChanges) {
      options->fewestChanges = true;
    } else if (arg == "--both" && offered.both) {
      options->both = true;
    } else if (arg == "--transfer" && hasValue) {
      long long transfer;
      if (!ParseWhole(args[++i], &transfer) || transfer < 0 || transfer > INT32_MAX) return false;
      options->transfer = static_cast<int32_t>(transfer);
    } else if (arg == "--variant" && hasValue) {
      options->variant = args[++i];
      options->hasVariant = true;
    } else if (arg == "--avoid" && hasValue && offered.avoid) {
      const std::string& list = args[++i];
      // "3,5" gives 3 and 5; an empty item, as in "3," or "", fails. Repeated --avoid options add
      // up.
      for (size_t begin = 0; begin <= list.size();) {
        size_t comma = list.find(',', begin);
        if (comma == std::string::npos) comma = list.size();
        long long id;
        if (!ParseWhole(list.substr(begin, comma - begin), &id) || id < INT32_MIN || id > INT32_MAX)
          return false;
        options->avoided.push_back(static_cast<int32_t>(id));
        begin = comma + 1;
      }
    } else if (arg == "--format" && hasValue) {
      options->format = args[++i];
      options->formatGiven = true;
      if (std::find(offered.formats.begin(), offered.formats.end(), options->format) ==
          offered.formats.end())
        return false;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      options->positional.push_back(arg);
    }
  }
  return true;
}

int LoadJourneyMap(const JourneyOptions& options, const Command& command, CMap* map) {
  std::u16string requested = FromUtf8(options.variant);
  // Without --variant a null name is passed; with it, even an empty name is passed.
  if (!map->LoadDatabase(options.hasVariant ? requested.c_str() : nullptr)) {
    PrintLine(ToUtf8(map->errorText));
    return kExitFailure;
  }
  // Each id must match at least one line, and every line with that id is marked; an unknown id is
  // a usage error.
  for (int32_t id : options.avoided) {
    bool found = false;
    for (Line* line = map->firstLine; line; line = line->next) {
      if (line->id == id) {
        line->avoided = 1;
        found = true;
      }
    }
    if (!found) return UsageError(command);
  }
  map->transferTime = options.transfer;
  return kExitOk;
}

Location* FindJourneyPoint(const CMap& map, const std::string& arg) {
  Location* location = nullptr;
  if (map.flowSet && map.flowSet->category) {
    Location* first = map.flowSet->category->firstLocation;
    long long id;
    // "#12" means id 12, while "#", "#-3" and "#abc" are looked up as names. An id above INT32_MAX
    // finds nothing.
    if (arg.size() > 1 && arg[0] == '#' && arg[1] != '-' && ParseWhole(arg.substr(1), &id))
      location = id <= INT32_MAX ? FindLocationById(static_cast<int32_t>(id), first) : nullptr;
    else
      location = FindLocationByName(FromUtf8(arg).c_str(), first);
  }
  if (!location) PrintLine("unknown location: " + arg);
  return location;
}

std::string JsonText(const char16_t* text) {
  std::string utf8 = text ? ToUtf8(text) : std::string();
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace tool

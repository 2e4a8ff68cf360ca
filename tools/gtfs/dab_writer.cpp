/*
 * Builds the map database as UTF-8 text, one CR LF line at a time, then encodes the whole of it at
 * the end. WriteDatabase writes its sections in a fixed order: version and name, information
 * pages, locations, lines, directions, one flow section per variant followed by its glue, related
 * maps, then images and GPS bounds. Text gathers the lines and remembers the first one too long
 * for the loader; that check runs only after every line is built. StationPositions supplies the
 * picture coordinates written into the locations section. EscapeCommas keeps free text from
 * splitting fields.
 */
#include "gtfs/dab_writer.h"

#include <cstdio>

#include "database/code_page_1252.h"
#include "database/database_format.h"
#include "platform/wide_text.h"

namespace gtfs {

namespace {

// Section tags are held as UTF-16 constants, while the text is built in UTF-8, so each tag is
// converted before it is written.
std::string Utf8(const char16_t* text) { return ToUtf8(text); }

// Six decimals is the precision at which station coordinates are written into the locations
// section; StationPositions parses this same text back.
std::string Degrees(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  return buffer;
}

// Seven decimals, used only for the four corners on the GPS line.
std::string Degrees7(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7f", value);
  return buffer;
}

// Code page 1252 bytes for the text, or false when a character has no place there.
bool ToCodePage1252(std::u16string_view text, std::string* out) {
  // Characters below 0x80 and from 0xA0 to 0xFF keep their own value as the byte, so only the 32
  // slots 0x80 to 0x9F are searched in the table. On false, `out` holds a partial result, and the
  // caller overwrites it.
  out->clear();
  out->reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      *out += static_cast<char>(c);
      continue;
    }
    int byte = -1;
    for (int b = 0x80; b <= 0x9F && byte < 0; ++b)
      if (kCodePage1252ToUnicode.unicode[b] == c) byte = b;
    if (byte < 0) return false;
    *out += static_cast<char>(byte);
  }
  return true;
}

// Collects the file's lines and remembers the start of the first one that would not fit the
// loader's line buffer.
class Text {
 public:
  void Line(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
    // The length is counted in UTF-16 units, not bytes, because the limit is in characters. A line
    // of 40,000 two-byte UTF-8 characters is 80,000 bytes but only 40,000 units, so it passes.
    // Only the first offending line is kept, cut to 60 bytes for the message.
    if (FromUtf8(line).size() > kLongestDatabaseLine && tooLong_.empty())
      tooLong_ = line.substr(0, 60);
  }
  const std::string& text() const { return text_; }
  const std::string& tooLong() const { return tooLong_; }

 private:
  std::string text_;
  std::string tooLong_;
};

}  // namespace

// Each comma becomes a numeric character reference; every other byte, including '&', passes
// unchanged. For example, "A, B" becomes "A&#0044; B".
std::string EscapeCommas(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ',')
      out += "&#0044;";
    else
      out += c;
  }
  return out;
}

std::vector<std::pair<int32_t, int32_t>> StationPositions(const Network& network,
                                                          const Projection& projection) {
  // Coordinates go through the six-decimal text and back to double before projecting. This makes
  // each position agree with what a reader of the written latitude and longitude would compute.
  // The result is in station order, one pair per station.
  std::vector<std::pair<int32_t, int32_t>> positions;
  for (const Station& station : network.stations) {
    int32_t x, y;
    // The position the viewer computes from the coordinates as the file gives them.
    projection.ToPicture(std::strtod(Degrees(station.latitude).c_str(), nullptr),
                         std::strtod(Degrees(station.longitude).c_str(), nullptr), &x, &y);
    positions.emplace_back(x, y);
  }
  return positions;
}

bool WriteDatabase(const Network& network, const Projection& projection, const DatabaseParts& parts,
                   std::string* bytes, std::string* error) {
  auto number = [](int64_t v) { return std::to_string(v); };
  Text t;
  t.Line(Utf8(dab::kVersionTag));
  t.Line(kDatabaseVersion);
  t.Line(Utf8(dab::kNameTag));
  // These three parts are joined with bare commas and not escaped; the header leaves keeping
  // commas out of them to the caller.
  t.Line(parts.mapName + "," + parts.secondText + "," + parts.thirdText);

  for (const InformationPage& page : parts.pages) {
    t.Line(Utf8(dab::kInformationTag));
    t.Line(EscapeCommas(page.title));
    t.Line(EscapeCommas(page.html));
  }

  t.Line(Utf8(dab::kLocationsTag));
  // No bullets: the picture marks every stop itself.
  t.Line("0," + std::string(kCategoryName) + ",0," + number(parts.labelZoom) + ",0,0,0");
  const auto positions = StationPositions(network, projection);
  // positions[s] belongs to network.stations[s]; both are in the same order.
  for (size_t s = 0; s < network.stations.size(); ++s) {
    const Station& station = network.stations[s];
    // A bend point needs only its place.
    if (station.name.empty()) {
      t.Line(number(station.id) + "," + number(positions[s].first) + "," +
             number(positions[s].second));
      continue;
    }
    // The field after the name is written empty: the station's id, x, y, name, an empty field,
    // then latitude and longitude.
    t.Line(number(station.id) + "," + number(positions[s].first) + "," +
           number(positions[s].second) + "," + EscapeCommas(station.name) + ",," +
           Degrees(station.latitude) + "," + Degrees(station.longitude));
  }
  t.Line(Utf8(dab::kLocationsEnd));

  t.Line(Utf8(dab::kLinesTag));
  for (const Line& line : network.lines) {
    // The 0xRRGGBB colour is split into three decimal fields: 0x1E90FF gives 30,144,255.
    t.Line(number(line.id) + "," + number(line.colour >> 16 & 0xFF) + "," +
           number(line.colour >> 8 & 0xFF) + "," + number(line.colour & 0xFF) + ",0," +
           EscapeCommas(line.name));
  }
  t.Line(Utf8(dab::kLinesEnd));

  if (!network.directions.empty()) {
    t.Line(Utf8(dab::kDirectionsTag));
    for (const Direction& direction : network.directions)
      t.Line(number(direction.id) + "," + EscapeCommas(direction.text));
    t.Line(Utf8(dab::kDirectionsEnd));
  }

  // A direction of -1 writes an empty field. Any other value is an index into network.directions,
  // and the file gets that direction's id.
  auto directionField = [&](int32_t direction) {
    return direction < 0 ? std::string() : number(network.directions[direction].id);
  };
  for (const Variant& variant : network.variants) {
    t.Line(Utf8(dab::kFlowsTag));
    t.Line(variant.name + "," + kCategoryName);
    for (const Run& run : variant.runs) {
      // A run lists its first station, then one time and station pair per hop. run.stations must
      // therefore hold one more entry than run.times. For example, times {120, 90} with stations
      // {a, b, c} append ",120,<id of b>,90,<id of c>".
      std::string line = number(run.service) + "," + number(network.lines[run.line].id) + "," +
                         directionField(run.direction) + "," + number(run.frequency) + "," +
                         number(network.stations[run.stations[0]].id);
      for (size_t h = 0; h < run.times.size(); ++h)
        line += "," + number(run.times[h]) + "," + number(network.stations[run.stations[h + 1]].id);
      t.Line(line);
    }
    t.Line(Utf8(dab::kFlowsEnd));
    // The glue section names the variant again and is written only when the variant has glue.
    if (!variant.glue.empty()) {
      t.Line(Utf8(dab::kGlueTag));
      t.Line(variant.name);
      for (const Glue& glue : variant.glue) {
        t.Line(number(glue.serviceIn) + "," + number(network.stations[glue.from].id) + "," +
               number(network.lines[glue.line].id) + "," + directionField(glue.direction) + "," +
               number(glue.frequency) + "," + number(glue.time) + "," + number(glue.serviceOut) +
               "," + number(network.stations[glue.to].id));
      }
      t.Line(Utf8(dab::kGlueEnd));
    }
  }

  if (!parts.related.empty()) {
    t.Line(Utf8(dab::kRelatedMapsTag));
    for (const RelatedLink& link : parts.related) {
      t.Line(number(link.left) + "," + number(link.top) + "," + number(link.right) + "," +
             number(link.bottom) + "," + link.mapName + "," + number(link.otherLeft) + "," +
             number(link.otherTop) + "," + number(link.otherRight) + "," +
             number(link.otherBottom));
    }
    t.Line(Utf8(dab::kRelatedMapsEnd));
  }

  t.Line(Utf8(dab::kImagesTag));
  t.Line(parts.pictureFile);
  if (!parts.overviewFile.empty()) {
    t.Line(Utf8(dab::kOverviewImageTag));
    t.Line(parts.overviewFile + ",0,0," + number(parts.overviewWidth) + "," +
           number(parts.overviewHeight));
  }
  t.Line(Utf8(dab::kGpsTag));
  // The GPS line gives the top-left corner, then the bottom-right corner, then 0,0 and the
  // picture's width and height.
  t.Line(Degrees7(projection.topLatitude) + "," + Degrees7(projection.leftLongitude) + "," +
         Degrees7(projection.bottomLatitude) + "," + Degrees7(projection.rightLongitude) + ",0,0," +
         number(projection.width) + "," + number(projection.height));
  t.Line(Utf8(dab::kGpsEnd));

  // Checked only after all lines are built, so nothing partial is returned, and the message names
  // the first line that is too long.
  if (!t.tooLong().empty()) {
    *error = "a database line would be longer than the viewer reads: " + t.tooLong();
    return false;
  }
  const std::u16string text = FromUtf8(t.text());
  // Code page 1252 is used whenever every character fits; otherwise the whole text is re-encoded
  // below.
  if (ToCodePage1252(text, bytes)) return true;
  // The byte-order mark comes first, then each UTF-16 unit low byte first: U+0141 becomes 0x41,
  // 0x01. Surrogate pairs go out as their two units in order.
  bytes->assign("\xFF\xFE");
  for (char16_t c : text) {
    *bytes += static_cast<char>(c & 0xFF);
    *bytes += static_cast<char>(c >> 8);
  }
  return true;
}

}  // namespace gtfs

// mivo-tool gtfs FEED [FEED...] OUTDIR [...]: imports transit feeds as one map: the
// database, the map picture and its overview picture, nothing else.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "command.h"
#include "gtfs/bend_points.h"
#include "gtfs/course_geometry.h"
#include "gtfs/dab_writer.h"
#include "gtfs/feed_merge.h"
#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "gtfs/import_heap.h"
#include "gtfs/information_pages.h"
#include "gtfs/line_order.h"
#include "gtfs/map_colours.h"
#include "gtfs/map_painter.h"
#include "gtfs/map_projection.h"
#include "gtfs/network_builder.h"
#include "gtfs/related_maps.h"
#include "mapview/picture_writer.h"
#include "platform/file_io.h"

namespace tool {
namespace {

// Declared ahead so that kGtfsCommand can take its address before the body further down.
int RunGtfs(const Args& args);

}  // namespace

// gtfs_unavailable_command.cpp defines the same extern kGtfsCommand, so a build links only one of
// the two files.
extern const Command kGtfsCommand = {
    "gtfs",
    "FEED [FEED...] OUTDIR [--name NAME] [--file STEM] [--width PX] [--route-types LIST] "
    "[--area SOUTH,WEST,NORTH,EAST] [--walk METRES] [--related MAP.DAB]...",
    &RunGtfs};

namespace {

// Default for --width; the pictures are painted at the projection's width, which MakeProjection
// derives from this.
constexpr int32_t kDefaultWidth = 2400;
// The overview is at most 200 pixels wide; a narrower map keeps its own width.
constexpr int32_t kOverviewWidth = 200;
// A name longer than this, counted in bytes after FieldText, stops the import.
constexpr size_t kLongestMapName = 200;
// Rows of the map picture painted at a time: 3 MiB at a city's 3200 pixels wide.
constexpr int32_t kBandRows = 256;

// Walks longer than this are no change between stops.
constexpr int32_t kLongestWalkLink = 2000;

// Gives Options its starting walk distance, so --walk only overrides it and a command without
// --walk still gets walking links.
gtfs::BuildOptions WalkingByDefault() {
  gtfs::BuildOptions build;
  build.walkMetres = gtfs::kDefaultWalkMetres;
  return build;
}

// Filled by ParseArguments; an empty name or stem is derived later in RunGtfs from the feed.
struct Options {
  std::vector<std::string> feeds;
  std::string outDir, name, stem;
  int32_t width = kDefaultWidth;
  gtfs::BuildOptions build = WalkingByDefault();
  std::vector<std::string> related;
};

// True only when the whole non-empty text is one number: "52.5x" fails because from_chars stops at
// the x, and from_chars takes no leading '+' or spaces.
bool ParseNumber(std::string_view text, double* value) {
  auto [ptr, code] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && code == std::errc() && ptr == text.data() + text.size();
}

// Same rule for a 32-bit whole number; a value outside the int32 range gives result_out_of_range
// and so false.
bool ParseWhole(std::string_view text, int32_t* value) {
  auto [ptr, code] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && code == std::errc() && ptr == text.data() + text.size();
}

// Always at least one part, with empty ones kept: "3," gives "3" and "", so a trailing comma later
// fails ParseWhole instead of being skipped.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t begin = 0;;) {
    size_t comma = text.find(',', begin);
    parts.push_back(text.substr(begin, comma == std::string_view::npos ? comma : comma - begin));
    if (comma == std::string_view::npos) return parts;
    begin = comma + 1;
  }
}

// Options may come anywhere among the positionals, and a value option takes the next argument
// whatever it is. Repeated --route-types and --related add up; repeated --name, --file, --width,
// --walk or --area keep the last.
bool ParseArguments(const Args& args, Options* options) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option given as the last argument has no value, falls through to the "--" branch below
    // and fails.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--name" && hasValue) {
      options->name = args[++i];
    } else if (arg == "--file" && hasValue) {
      options->stem = args[++i];
    } else if (arg == "--width" && hasValue) {
      // No range check here; a bad width is left for MakeProjection to reject.
      if (!ParseWhole(args[++i], &options->width)) return false;
    } else if (arg == "--route-types" && hasValue) {
      for (std::string_view part : SplitCommas(args[++i])) {
        int32_t type;
        if (!ParseWhole(part, &type)) return false;
        options->build.routeTypes.push_back(type);
      }
    } else if (arg == "--area" && hasValue) {
      std::vector<std::string_view> parts = SplitCommas(args[++i]);
      gtfs::GeoArea area;
      // The order is south, west, north, east, and the box must not be empty or inverted:
      // "52.3,13.1,52.7,13.8" passes, "52.7,13.1,52.3,13.8" fails on south >= north.
      if (parts.size() != 4 || !ParseNumber(parts[0], &area.south) ||
          !ParseNumber(parts[1], &area.west) || !ParseNumber(parts[2], &area.north) ||
          !ParseNumber(parts[3], &area.east) || area.south >= area.north || area.west >= area.east)
        return false;
      options->build.area = area;
    } else if (arg == "--walk" && hasValue) {
      int32_t metres;
      // 0 is allowed; anything above kLongestWalkLink is refused.
      if (!ParseWhole(args[++i], &metres) || metres < 0 || metres > kLongestWalkLink) return false;
      options->build.walkMetres = metres;
    } else if (arg == "--related" && hasValue) {
      options->related.push_back(args[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  // At least one feed and OUTDIR are needed; the last positional is always OUTDIR, and the feeds
  // keep their command-line order, which decides which one is loaded first.
  if (positional.size() < 2) return false;
  options->outDir = positional.back();
  positional.pop_back();
  options->feeds = std::move(positional);
  return true;
}

// A map name goes into fields that cannot hold commas or line breaks.
std::string FieldText(std::string text) {
  // Commas and control bytes such as tab and newline become spaces; the length stays the same, and
  // bytes of 0x80 and above, UTF-8 included, pass unchanged.
  for (char& c : text)
    if (c == ',' || static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

// File names from the map's name: letters and digits, the rest as single dashes.
std::string StemFor(const std::string& name) {
  // Runs of other characters collapse to one dash, leading ones are dropped and trailing ones
  // trimmed: "S-Bahn Berlin (VBB)" gives "s-bahn-berlin-vbb". A name with no letters or digits
  // gives "map".
  std::string stem;
  for (unsigned char c : name) {
    if (std::isalnum(c))
      stem += static_cast<char>(std::tolower(c));
    else if (!stem.empty() && stem.back() != '-')
      stem += '-';
  }
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem.empty() ? "map" : stem;
}

// PaintPicture's result: the size it painted, the palette size and the encoded bytes written to
// OUTDIR.
struct EncodedPicture {
  int32_t width = 0, height = 0;
  int colours = 0;
  std::string bytes;
};

// Painted a band of rows at a time into one buffer and reduced as it goes: the true
// colour picture, tens of megabytes for a city, is never held whole; nor is the
// drawing kept once the picture is made.
bool PaintPicture(const gtfs::Sketch& sketch, const gtfs::LineOrder& order,
                  const gtfs::Projection& projection, int32_t width, const gtfs::PaintStyle& style,
                  EncodedPicture* out) {
  // The painting decides the height for the given width, so both sizes are read back from it
  // rather than taken from the arguments.
  const gtfs::MapPainting picture(sketch, order, projection, width, style);
  out->width = picture.width();
  out->height = picture.height();
  gtfs::ColourReducer reducer(picture.width(), picture.height(), gtfs::SketchColours(sketch));
  // Sized for one band, or for the whole picture if it is shorter. At width 2400 and height 1800
  // the buffer holds 2400 x 256 pixels, and the loop paints bands at rows 0, 256, ... 1792, the
  // last of them 8 rows.
  std::vector<uint32_t> band(static_cast<size_t>(picture.width()) *
                             std::min(kBandRows, picture.height()));
  for (int32_t top = 0; top < picture.height(); top += kBandRows) {
    const int32_t rows = std::min(kBandRows, picture.height() - top);
    picture.PaintRows(top, rows, band.data());
    reducer.AddRows(band.data(), rows);
  }
  // Finish comes only after every row has been added; the indexed rows are packed, so the row step
  // equals the width.
  const gtfs::IndexedMap indexed = reducer.Finish();
  IndexedPixels pixels;
  pixels.top = indexed.pixels.data();
  pixels.rowStep = indexed.width;
  pixels.width = indexed.width;
  pixels.height = indexed.height;
  out->colours = static_cast<int>(indexed.colours.size());
  return EncodePicture(pixels, indexed.colours.data(), out->colours, &out->bytes);
}

// Gives "2400 x 1800" for the summary lines.
std::string Size(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Every failure in RunGtfs ends with one "error: " line and kExitFailure.
int Fail(const std::string& message) {
  PrintLine("error: " + message);
  return kExitFailure;
}

int RunGtfs(const Args& args) {
  Options options;
  if (!ParseArguments(args, &options)) return UsageError(kGtfsCommand);
  // Called once, before any feed is opened.
  gtfs::PrepareImportHeap();

  std::string error;
  gtfs::Feed feed;
  std::string feedName;
  // The first feed loads straight into feed; each later one loads into a fresh Feed that
  // AppendFeed merges in with number f + 1, so the second feed is 2. feedName joins the file
  // names: "/data/a.zip" and "b.zip" give "a.zip + b.zip".
  for (size_t f = 0; f < options.feeds.size(); ++f) {
    const std::string& path = options.feeds[f];
    // With several feeds, a message says which one it is about.
    const std::string which = options.feeds.size() > 1 ? path + ": " : std::string();
    std::unique_ptr<gtfs::FeedSource> source = gtfs::OpenFeed(path, &error);
    if (!source) return Fail(which + error);
    gtfs::Feed next;
    if (!gtfs::LoadFeed(*source, f == 0 ? &feed : &next, &error)) return Fail(which + error);
    if (f > 0) gtfs::AppendFeed(std::move(next), static_cast<int>(f) + 1, &feed);
    if (f > 0) feedName += " + ";
    feedName += std::filesystem::path(path).filename().string();
  }

  gtfs::Network network;
  gtfs::Sketch sketch;
  // The network and sketch are built only after every feed has loaded, from the merged feed.
  if (!gtfs::BuildNetwork(feed, options.build, &network, &sketch, &error)) return Fail(error);

  std::string name = options.name;
  // --name comes first, then the first agency's name, then the joined feed names.
  if (name.empty()) name = feed.agencies.empty() ? feedName : feed.agencies[0].name;
  name = FieldText(name);
  // Empty and all-space names both fail here, since find_first_not_of finds nothing in either.
  if (name.find_first_not_of(' ') == std::string::npos || name.size() > kLongestMapName)
    return Fail("the map name must have 1 to " + std::to_string(kLongestMapName) + " characters");
  const std::string stem = options.stem.empty() ? StemFor(name) : options.stem;
  // "." and ".." are refused as well, because they consist only of dots.
  if (stem.find_first_of("/\\") != std::string::npos ||
      stem.find_first_not_of('.') == std::string::npos)
    return Fail("--file takes a file name without folders");

  gtfs::Projection projection;
  // Without --area, the sketch's stations decide the area.
  const gtfs::GeoArea area = options.build.area ? *options.build.area : gtfs::StationArea(sketch);
  // From here on projection.width, not options.width, is the map picture's width.
  if (!gtfs::MakeProjection(area, options.width, &projection, &error)) return Fail(error);

  gtfs::DatabaseParts parts;
  parts.mapName = name;
  parts.secondText = FieldText(feed.info.version.empty() ? "GTFS" : "GTFS " + feed.info.version);
  parts.thirdText = FieldText(feedName.empty() ? "feed" : feedName);
  parts.pages = gtfs::MakeInformationPages(feed, network, name, feedName);
  // Needs the projection, since the label zoom is judged from projected station positions.
  parts.labelZoom = gtfs::LabelZoomFor(gtfs::StationPositions(network, projection));
  // These names go into the database and are the same names written below.
  parts.pictureFile = stem + ".KZM";
  parts.overviewFile = stem + "-overview.KZM";
  // A single related map that cannot be linked stops the import before anything is written.
  for (const std::string& other : options.related) {
    gtfs::RelatedLink link;
    if (!gtfs::LinkToMap(other, projection, &link, &error)) return Fail(error);
    parts.related.push_back(link);
  }

  // Only the optimised order is painted; the naive order is counted just so the summary can
  // compare crossings and separations.
  const std::vector<gtfs::EdgeEnds> ends = gtfs::EdgeAngles(sketch, projection);
  const gtfs::LineOrder naive = gtfs::NaiveOrder(sketch);
  const gtfs::LineOrder order = gtfs::OptimiseOrder(sketch, ends);
  const gtfs::OrderFigures naiveFigures = gtfs::CountOrderFigures(sketch, ends, naive);
  const gtfs::OrderFigures orderFigures = gtfs::CountOrderFigures(sketch, ends, order);
  // The overview uses thin lines with no gap and no station marks.
  gtfs::PaintStyle overviewStyle;
  overviewStyle.lineWidth = 1;
  overviewStyle.gap = 0;
  overviewStyle.stationMarks = false;
  const int32_t overviewWidth = std::min(kOverviewWidth, projection.width);
  EncodedPicture picture, overview;
  if (!PaintPicture(sketch, order, projection, projection.width, gtfs::StyleFor(projection),
                    &picture) ||
      !PaintPicture(sketch, order, projection, overviewWidth, overviewStyle, &overview))
    return Fail("the map picture could not be encoded");
  // Counted before AddBendPoints changes the network, so the summary reports the stations as
  // built.
  const size_t namedStations = network.stations.size();
  gtfs::AddBendPoints(sketch, projection, &network);
  // Known only after painting, since the painting decides the overview's height.
  parts.overviewWidth = overview.width;
  parts.overviewHeight = overview.height;

  std::string databaseBytes;
  // The whole database is made in memory, so every failure up to here has left OUTDIR untouched.
  if (!gtfs::WriteDatabase(network, projection, parts, &databaseBytes, &error)) return Fail(error);

  std::error_code code;
  // The error_code form does not throw; if the folder cannot be made, the first write below fails
  // and names the path.
  std::filesystem::create_directories(options.outDir, code);
  const std::filesystem::path folder(options.outDir);
  const std::string databaseFile = stem + ".DAB";
  // The pictures first: a database is never left naming pictures that are not there.
  for (const auto& [file, bytes] :
       {std::pair{parts.pictureFile, &picture.bytes}, std::pair{parts.overviewFile, &overview.bytes},
        std::pair{databaseFile, &databaseBytes}}) {
    // A failed write stops the loop, so the files written before it stay and the database is not
    // written.
    if (!WriteFileAtomically((folder / file).string(), *bytes))
      return Fail((folder / file).string() + ": cannot be written");
  }

  PrintLine("map: " + name);
  PrintLine("stations: " + std::to_string(namedStations) + " (" +
            std::to_string(network.complexes) + " complexes, " + std::to_string(network.bracketed) +
            " names with their lines in brackets)");
  // When there are walking links, one entry of network.lines is not counted as a line.
  PrintLine("lines: " + std::to_string(network.lines.size() - (network.walkingLinks ? 1 : 0)) +
            ", walking links: " + std::to_string(network.walkingLinks) +
            ", directions: " + std::to_string(network.directions.size()));
  PrintLine("bend points: " + std::to_string(network.bendPoints));
  PrintLine("track: " + std::to_string(sketch.edges.size()) + " edges; lines side by side cross " +
            std::to_string(orderFigures.crossings) + " times and part " +
            std::to_string(orderFigures.separations) + " times (in line order: " +
            std::to_string(naiveFigures.crossings) + " and " +
            std::to_string(naiveFigures.separations) + ")");
  for (const gtfs::Variant& variant : network.variants) {
    // Counts distinct services with a positive frequency: runs of services 4, 4 and 7 count as 2.
    std::set<int32_t> services;
    for (const gtfs::Run& run : variant.runs)
      if (run.frequency > 0) services.insert(run.service);
    PrintLine("variant " + variant.name + ": " + variant.days + " as on " +
              gtfs::DateText(variant.sampleDay) + ", " +
              std::to_string(services.size()) + " services, " +
              std::to_string(variant.trips) + " trips, " + std::to_string(variant.glue.size()) +
              " glue");
  }
  for (const std::string& warning : network.warnings) PrintLine("warning: " + warning);
  // Printed only when some trips were skipped.
  if (feed.skippedTrips)
    PrintLine("trips without usable times: " + std::to_string(feed.skippedTrips));
  PrintLine("picture: " + (folder / parts.pictureFile).string() + " " +
            Size(picture.width, picture.height) + ", " + std::to_string(picture.colours) +
            " colours, " + std::to_string(picture.bytes.size()) + " bytes");
  PrintLine("overview: " + (folder / parts.overviewFile).string() + " " +
            Size(overview.width, overview.height) + ", " + std::to_string(overview.bytes.size()) +
            " bytes");
  PrintLine("database: " + (folder / databaseFile).string() + ", " +
            std::to_string(databaseBytes.size()) + " bytes");
  return kExitOk;
}

}  // namespace
}  // namespace tool

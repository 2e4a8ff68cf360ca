/*
 * Builds the HTML information pages of an imported map: an about page naming the feed's agencies,
 * publisher, version, dates of validity, station and line counts and each timetable variant, then
 * a legend of the lines in their colours. Every piece of feed text goes through EscapeHtml before
 * it is placed in markup. The legend is cut over as many pages as needed, each kept near
 * kLongestPage characters.
 */
#include "gtfs/information_pages.h"

#include <cstdio>

namespace gtfs {

namespace {

std::string Hex(uint32_t colour) {
  char buffer[16];
  // Only the low 24 bits are printed, so 0x12ABCDEF becomes "#ABCDEF".
  std::snprintf(buffer, sizeof buffer, "#%06X", colour & 0xFFFFFF);
  return buffer;
}

std::string Link(const std::string& url, const std::string& text) {
  // rfind with position 0 tests for a prefix; a URL with any other scheme shows as plain escaped
  // text, with no link.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return EscapeHtml(text);
  return "<a href=\"" + EscapeHtml(url) + "\">" + EscapeHtml(text) + "</a>";
}

std::string AboutPage(const Feed& feed, const Network& network, const std::string& mapName,
                      const std::string& feedName) {
  std::string html = "<p><b>" + EscapeHtml(mapName) + "</b></p><p>Made from the timetable";
  if (!feed.agencies.empty()) {
    html += " of ";
    for (size_t a = 0; a < feed.agencies.size(); ++a) {
      // Three agencies A, B, C give "A, B and C": the separator before the last one is " and ",
      // before the others ", ".
      if (a > 0) html += a + 1 == feed.agencies.size() ? " and " : ", ";
      html += Link(feed.agencies[a].url, feed.agencies[a].name);
    }
  }
  html += " (" + EscapeHtml(feedName);
  if (!feed.info.version.empty()) html += ", version " + EscapeHtml(feed.info.version);
  html += ")";
  if (!feed.info.publisherName.empty())
    html += ", published by " + Link(feed.info.publisherUrl, feed.info.publisherName);
  html += ".";
  // A negative day stands for an unknown date, so the sentence appears only when both ends are
  // known.
  if (feed.info.startDay >= 0 && feed.info.endDay >= 0)
    html += " The timetable is valid from " + DateText(feed.info.startDay) + " to " +
            DateText(feed.info.endDay) + ".";
  html += "</p><p>" + std::to_string(network.stations.size()) + " stations, " +
          std::to_string(network.lines.size() - (network.walkingLinks ? 1 : 0)) + " lines";
  if (network.walkingLinks) html += ", " + std::to_string(network.walkingLinks) + " walking links";
  html += ".</p><p>Timetables:</p><ul>";
  for (const Variant& variant : network.variants) {
    html += "<li><b>" + EscapeHtml(variant.name) + "</b>: " + EscapeHtml(variant.days) +
            ", as on " + DateText(variant.sampleDay) + " (" + std::to_string(variant.trips) +
            " trips)</li>";
  }
  html +=
      "</ul><p>Journey times add up the typical scheduled times between stations and the "
      "transfer time you choose at each change; waiting for the first train is not included. "
      "Stations that share a name but are different places show their lines in brackets.</p>"
      "<p>The timetable may be out of date, incomplete or wrong. This map is not made or "
      "endorsed by the operator.</p>";
  return html;
}

}  // namespace

// Only &, <, > and the double quote are replaced, so attributes built from this text must be
// quoted with double quotes, as they are here.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::vector<InformationPage> MakeInformationPages(const Feed& feed, const Network& network,
                                                  const std::string& mapName,
                                                  const std::string& feedName) {
  std::vector<InformationPage> pages;
  pages.push_back({kAboutTitle, AboutPage(feed, network, mapName, feedName)});

  const std::string head = "<table cellspacing=\"2\" cellpadding=\"2\">";
  std::string legend;
  int part = 1;
  auto flush = [&] {
    std::string title = kLinesTitle;
    if (part > 1) title += " (" + std::to_string(part) + ")";
    pages.push_back({title, head + legend + "</table>"});
    legend.clear();
    ++part;
  };
  for (const Line& line : network.lines) {
    std::string row = "<tr><td bgcolor=\"" + Hex(line.colour) +
                      "\">&nbsp;&nbsp;&nbsp;&nbsp;</td><td><b>" + EscapeHtml(line.name) +
                      "</b></td><td>";
    // The other name the line goes by, where it has one.
    if (line.route < 0)
      row += "walking between stations";
    else if (!line.longName.empty() && line.longName != line.name)
      row += EscapeHtml(line.longName);
    else if (line.shortName != line.name)
      row += EscapeHtml(line.shortName);
    row += "</td></tr>";
    // A row that would take the page past kLongestPage starts a new page, titled "Lines (2)" and
    // so on; the emptiness check keeps a single overlong row from producing an empty page.
    if (!legend.empty() && legend.size() + row.size() > kLongestPage) flush();
    legend += row;
  }
  // With no lines at all, no legend page is made.
  if (!legend.empty()) flush();
  return pages;
}

}  // namespace gtfs

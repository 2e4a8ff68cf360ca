// The reach map and the meeting place as drawn over the map: the stations coloured by
// the minutes it takes to get there from one station, with a legend, or the fairest
// meeting station with both journeys' times. An overlay keeps picture positions and
// texts of its own (no pointers into the model), so it is harmless after the map is
// unloaded; it is drawn only over the map it was made for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QRect>
#include <QString>

class CMap;
class OverlayCanvas;
struct Location;

// The reach map's bands: up to 10, 20, 30, 45 and 60 minutes, then more.
inline constexpr int32_t kReachBandLimits[] = {10, 20, 30, 45, 60};
inline constexpr int kReachBands = 6;
// The band of a time in whole minutes, 0 to kReachBands - 1.
int ReachBand(int32_t minutes);

inline constexpr char kReachLegendTitle[] = "Minutes from %1";
inline constexpr char kReachLegendUpTo[] = "up to %1";
inline constexpr char kReachLegendMore[] = "more than %1";
inline constexpr char kMeetingLabel[] = "Meet here: %1 min from %2, %3 min from %4";

class AnswerOverlay {
 public:
  // The reach map from `from` with the map's transfer time and avoided lines, quickest
  // route; null when `from` is not served by the loaded variant.
  static std::shared_ptr<const AnswerOverlay> Reach(CMap& map, const Location* from);
  // The meeting place of the map's start and end; null when either is missing or no
  // station is reachable from both. `place` receives the station.
  static std::shared_ptr<const AnswerOverlay> Meeting(CMap& map, Location** place);

  bool IsFor(const CMap* map) const { return map == map_; }
  bool IsReachFrom(const Location* location) const { return reach_ && location == from_; }
  bool IsMeeting() const { return !reach_; }

  // Under the labels: the map faded for the reach map.
  void DrawUnderLabels(const CMap& map, OverlayCanvas& canvas) const;
  // Over the marks: the stations as coloured discs with the legend, or the meeting
  // station's target with both times.
  void DrawOnTop(const CMap& map, OverlayCanvas& canvas) const;
  // Where the meeting box goes in the window: of the places round the station, the first
  // that covers the fewest station names and stays in the window (above the station when
  // nothing is in the way). Empty for a reach map or a station out of view.
  QRect MeetingBox(const CMap& map, OverlayCanvas& canvas) const;

 private:
  struct Point {
    int32_t x, y;  // picture pixels
    int32_t minutes;
  };

  const CMap* map_ = nullptr;
  bool reach_ = true;
  const Location* from_ = nullptr;  // compared only, never followed
  Point origin_{};
  std::vector<Point> points_;
  QString title_;
};

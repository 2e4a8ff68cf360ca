/*
 * Builds and draws the two answer overlays. Reach runs ReachFrom from one station and keeps the
 * picture position and whole minutes of each reached station. Meeting runs FindMeetingPlace
 * between the map's start and end, and keeps the chosen station plus a title with both times.
 * Drawing takes two passes: DrawUnderLabels fades the map for a reach map, then DrawOnTop draws
 * the discs, the origin target, and either the legend or the meeting text. MeetingBox places that
 * text by testing candidate centres against the laid-out station names.
 */
#include "app/answer_overlay.h"

#include <algorithm>

#include "app/map_overlays.h"
#include "app/station_labels.h"
#include "database/map.h"
#include "journey/meeting_place.h"
#include "journey/reach_map.h"
#include "journey/route_directions.h"
#include "journey/route_search.h"

namespace {

// Green for near, through yellow and red, to purple for far.
constexpr uint32_t kBandColours[kReachBands] = {Rgb(0, 150, 60),  Rgb(120, 190, 0),
                                                Rgb(235, 190, 0), Rgb(250, 120, 0),
                                                Rgb(215, 30, 40), Rgb(120, 50, 150)};

// The meeting station's target.
constexpr int32_t kMeetingTarget = 16;

// Gives empty text for a null location or an unnamed one, so the titles' %-slots can be filled
// without a check.
QString NameOf(const Location* location) {
  return location && location->name ? QString::fromUtf16(location->name) : QString();
}

}  // namespace

// Counts the limits that the time passes. For example, 10 gives band 0, 11 gives band 1, 60 gives
// band 4, and anything over 60 gives band 5. Band 5 is one past the last limit and is also
// kReachBands - 1.
int ReachBand(int32_t minutes) {
  int band = 0;
  for (int32_t limit : kReachBandLimits) {
    if (minutes <= limit) return band;
    ++band;
  }
  return band;
}

std::shared_ptr<const AnswerOverlay> AnswerOverlay::Reach(CMap& map, const Location* from) {
  std::vector<ReachedPlace> places;
  // A null station or a failed search gives no overlay; ReachMap answers that with a beep.
  if (!from || !ReachFrom(map, from, kQuickestRoute, &places)) return nullptr;
  auto overlay = std::make_shared<AnswerOverlay>();
  overlay->map_ = &map;
  overlay->from_ = from;
  overlay->origin_ = {from->x(), from->y(), 0};
  // Farthest first, so the near stations, drawn last, stay on top where they crowd.
  for (auto it = places.rbegin(); it != places.rend(); ++it)
    overlay->points_.push_back({it->location->x(), it->location->y(), MinutesOf(it->time)});
  overlay->title_ = QString::fromLatin1(kReachLegendTitle).arg(NameOf(from));
  return overlay;
}

std::shared_ptr<const AnswerOverlay> AnswerOverlay::Meeting(CMap& map, Location** place) {
  MeetingPlace meeting;
  if (!map.startLocation || !map.endLocation ||
      !FindMeetingPlace(map, map.startLocation, map.endLocation, &meeting))
    return nullptr;
  // `place` is written only after an overlay is made, so on a null result the caller's pointer
  // keeps its value.
  auto overlay = std::make_shared<AnswerOverlay>();
  overlay->map_ = &map;
  overlay->reach_ = false;
  overlay->origin_ = {meeting.location->x(), meeting.location->y(), 0};
  // The four slots are filled in order: minutes from the start, the start's name, minutes from the
  // end, the end's name.
  overlay->title_ = QString::fromLatin1(kMeetingLabel)
                        .arg(MinutesOf(meeting.timeA))
                        .arg(NameOf(map.startLocation))
                        .arg(MinutesOf(meeting.timeB))
                        .arg(NameOf(map.endLocation));
  *place = meeting.location;
  return overlay;
}

void AnswerOverlay::DrawUnderLabels(const CMap& map, OverlayCanvas& canvas) const {
  (void)map;
  // A meeting answer leaves the map unfaded.
  if (reach_) canvas.FadeMap();
}

void AnswerOverlay::DrawOnTop(const CMap& map, OverlayCanvas& canvas) const {
  const int dpr = canvas.dpr();
  int32_t x, y;
  // The stations over their labels' bullets, which would hide the colours.
  if (reach_) {
    for (const Point& point : points_) {
      if (VisibleInWindow(map, point.x, point.y, &x, &y))
        canvas.DrawDisc(x, y, 10, kBandColours[ReachBand(point.minutes)]);
    }
  }
  // The origin's target is drawn after the discs so it sits above them: black with radius 14 for a
  // reach map, blue at kMeetingTarget for a meeting place.
  if (VisibleInWindow(map, origin_.x, origin_.y, &x, &y))
    reach_ ? canvas.DrawTarget(x, y, 14, kBlack) : canvas.DrawTarget(x, y, kMeetingTarget, kBlue);
  if (!reach_) {
    const QRect box = MeetingBox(map, canvas);
    // MeetingBox is empty when the station is out of view, and then no text is drawn.
    if (box.isEmpty()) return;
    canvas.SelectLabelFont(12, 700, kBlack);
    // The centre TextBoxRect made the box round.
    const int32_t cx = box.left() + 2 + (box.width() - 4) / 2;
    const int32_t cy = box.top() + 2 + (box.height() - 4) / 2;
    canvas.DrawTextBox(title_, &cx, &cy, true, kBlack);
    canvas.RestoreLabelFont();
    return;
  }
  canvas.SelectLabelFont(12, 700, kBlack);
  // The legend in the bottom-left corner: the title, then one row per band.
  QStringList rows;
  // Makes one "up to" row for each of the five limits, then a "more than" row for the last limit,
  // 60. That gives six rows, one per band, which rows[band] below relies on.
  for (int32_t limit : kReachBandLimits) rows << QString::fromLatin1(kReachLegendUpTo).arg(limit);
  rows << QString::fromLatin1(kReachLegendMore).arg(kReachBandLimits[kReachBands - 2]);
  const int32_t rowHeight = 16 * dpr, pad = 6 * dpr, disc = 12 * dpr;
  int32_t width = canvas.MeasureText(title_);
  for (const QString& row : rows) width = std::max(width, disc + pad + canvas.MeasureText(row));
  width += 2 * pad;
  // Room for the title row plus one row per band, with padding above and below. At dpr 1 that is 7
  // × 16 + 2 × 6 = 124 pixels.
  const int32_t height = rowHeight * (kReachBands + 1) + 2 * pad;
  const int32_t left = pad, bottom = canvas.image().height() - pad, top = bottom - height;
  // Fixed sizes here: the legend does not grow with the zoom as the marks do.
  const int32_t right = left + width;
  // A white rectangle inset by dpr on a black one leaves a border one dpr wide.
  canvas.FillRect(left, top, right, bottom, kBlack);
  canvas.FillRect(left + dpr, top + dpr, right - dpr, bottom - dpr, kWhite);
  // y is the middle of each row: the title's row first, then each band's row one rowHeight lower.
  y = top + pad + rowHeight / 2;
  canvas.DrawLabel(title_, left + pad, y);
  canvas.RestoreLabelFont();
  canvas.SelectLabelFont(12, 400, kBlack);
  for (int band = 0; band < kReachBands; ++band) {
    y += rowHeight;
    const int32_t cx = left + pad + disc / 2;
    // Each legend disc is a ring-coloured ellipse with the band's colour inset by dpr on it, which
    // gives it an outline.
    canvas.FillEllipse(cx - disc / 2, y - disc / 2, cx + disc / 2, y + disc / 2, RingColour(kBandColours[band]));
    canvas.FillEllipse(cx - disc / 2 + dpr, y - disc / 2 + dpr, cx + disc / 2 - dpr, y + disc / 2 - dpr,
                       kBandColours[band]);
    canvas.DrawLabel(rows[band], left + pad + disc + pad, y);
  }
  canvas.RestoreLabelFont();
}

QRect AnswerOverlay::MeetingBox(const CMap& map, OverlayCanvas& canvas) const {
  int32_t x, y;
  if (reach_ || !VisibleInWindow(map, origin_.x, origin_.y, &x, &y)) return {};
  std::vector<QRect> names;
  for (const PlacedLabel& label : StationLabelLayout(map, canvas).names) {
    int32_t lx, ly;
    if (VisibleInWindow(map, label.picture.x, label.picture.y, &lx, &ly))
      names.emplace_back(lx + label.dx, ly + label.dy, label.sprite->width, label.sprite->height);
  }
  canvas.SelectLabelFont(12, 700, kBlack);
  // The box is centred on (0, 0), so translating it by a candidate centre places it round that
  // centre.
  const QRect box = canvas.TextBoxRect(title_, 0, 0);  // round (0, 0)
  canvas.RestoreLabelFont();
  // Centres round the station, clear of its target: above (the first choice), below, to
  // the right, to the left, then the same one and two rows further out.
  const int dpr = canvas.dpr();
  const int32_t clear = canvas.TargetRadius(kMeetingTarget) + 3 * dpr;
  // rise and side are the distances from the station to a box centre at which the box's near edge
  // stays 3 × dpr clear of the target.
  const int32_t rise = clear + box.height() / 2, side = clear + box.width() / 2;
  const int32_t row = box.height() + 2 * dpr;
  std::vector<QPoint> centres;
  // out takes 0, row and 2 × row, giving 4 centres at the first step and 6 at each later one, 16
  // in all, tried in this order.
  for (int32_t out = 0; out <= 2 * row; out += row) {
    centres.insert(centres.end(), {{x, y - rise - out}, {x, y + rise + out},
                                   {x + side, y - out}, {x - side, y - out}});
    if (out > 0) centres.insert(centres.end(), {{x + side, y + out}, {x - side, y + out}});
  }
  const QRect window = canvas.image().rect();
  QRect best;
  size_t fewest = SIZE_MAX;
  for (const QPoint& centre : centres) {
    const QRect place = box.translated(centre);
    size_t covered = std::count_if(names.begin(), names.end(),
                                   [&](const QRect& name) { return name.intersects(place); });
    // Cut off by the window's edge is worse than covering any name.
    if (!window.contains(place)) covered += names.size() + 1;
    // The strict comparison keeps the earliest of equally good places, so "above" wins ties. The
    // first candidate always beats SIZE_MAX, so best is set.
    if (covered < fewest) fewest = covered, best = place;
    // A place that covers nothing cannot be bettered, so the search stops there.
    if (fewest == 0) break;
  }
  return best;
}

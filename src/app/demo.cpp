/*
 * Drives an unattended run that ends in a saved picture. RunDemo installs a runScreen hook that
 * answers the Select Map screen, picking the requested map by exact name, and the route settings
 * screen, going straight forward; it also makes waits return at once. A zero-delay timer then acts
 * once the opening Select Map has loaded a map. It sizes the pane, sets the zoom, and then plans a
 * journey, shows a meeting place, shows a reach map, or selects the station nearest the view's
 * middle. The grab of the window is saved as PNG, and the exit code is 0 on success and 1 on any
 * failure.
 */
#include "app/demo.h"

#include <cstdio>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include "app/main_window.h"
#include "app/select_map_screen.h"
#include "database/map.h"
#include "database/map_queries.h"
#include "journey/route_settings_screen.h"
#include "mapview/image.h"
#include "viewer/commands.h"

namespace {

// The first named station of the loaded variant that has a line, nearest the view's
// middle so that it shows.
Location* PickStation(CMap& map) {
  // Without a loaded variant or a view there is nothing to search or measure from, so the caller
  // gets null.
  if (map.flowSet == nullptr || map.flowSet->category == nullptr || !map.view) return nullptr;
  const MapPoint centre = map.view->GetViewCentre();
  Location* best = nullptr;
  long long bestDistance = 0;
  for (Location* location = map.flowSet->category->firstLocation; location;
       location = location->next) {
    if (location->name == nullptr || map.FindNode(location) == nullptr) continue;
    // The squares are taken in long long so large picture distances cannot overflow; for dx 3 and
    // dy 4 the distance is 25, and no square root is needed to compare.
    const long long dx = location->x() - centre.x, dy = location->y() - centre.y;
    const long long distance = dx * dx + dy * dy;
    // Strict less-than keeps the earlier station of the chain on a tie.
    if (best == nullptr || distance < bestDistance) best = location, bestDistance = distance;
  }
  return best;
}

// The station of the loaded variant with this name, or null.
Location* StationNamed(CMap& map, const QString& name) {
  if (map.flowSet == nullptr || map.flowSet->category == nullptr) return nullptr;
  // The search starts at the variant's first location and walks its chain.
  return FindLocationByName(name.toStdU16String().c_str(), map.flowSet->category->firstLocation);
}

}  // namespace

void RunDemo(MainWindow& window, const DemoRequest& request) {
  // The hook answers each screen the window would otherwise wait on; any screen other than route
  // settings is taken to be Select Map by the static_cast below.
  window.runScreen = [mapName = request.mapName](Screen& screen) {
    if (auto* route = dynamic_cast<RouteSettingsScreen*>(&screen)) {
      route->Command(IDM_ROUTE_FORWARD);  // the start and end are already chosen
      return route->result();
    }
    auto& select = static_cast<SelectMapScreen&>(screen);
    QListWidget* list = select.list();
    if (!mapName.isEmpty()) {
      const auto found = list->findItems(mapName, Qt::MatchExactly);
      // An unknown name leaves the current item as it is, so OK opens that map rather than failing
      // here.
      if (!found.isEmpty()) list->setCurrentItem(found.first());
    }
    select.Command(IDM_OK);
    return select.result();
  };
  // Waits return at once, so status messages and animations do not hold the run up.
  window.wait = [](int) {};
  // With zero delay the lambda runs once control is back in the event loop; the request is
  // captured by value so it need not outlive this call.
  QTimer::singleShot(0, &window, [&window, request] {
    // Runs after the start's Select Map.
    CMap* map = window.state().currentMap;
    if (map == nullptr) {
      std::fprintf(stderr, "mivo: no map could be opened\n");
      QApplication::exit(1);
      return;
    }
    // Tall enough for the station's lines or the journey's summary, as a user would
    // drag it.
    const bool route = !request.routeFrom.isEmpty() && !request.routeTo.isEmpty();
    const bool meet = !request.meetA.isEmpty() && !request.meetB.isEmpty();
    // With no paneLines, a journey gets 7 lines and everything else gets 4.
    const int lines = request.paneLines > 0 ? request.paneLines : route ? 7 : 4;
    window.SetPaneHeight(window.PaneLineHeight() * lines);
    if (request.zoomPercent > 0) map->view->SetZoomAtMost(request.zoomPercent);
    if (route) {
      map->startLocation = StationNamed(*map, request.routeFrom);
      map->endLocation = StationNamed(*map, request.routeTo);
      if (map->startLocation == nullptr || map->endLocation == nullptr) {
        // Names the missing station: the destination only when the start was found.
        std::fprintf(stderr, "mivo: no station named %s\n",
                     qPrintable(map->startLocation ? request.routeTo : request.routeFrom));
        QApplication::exit(1);
        return;
      }
      window.Command(IDM_ROUTE);
      if (request.otherAnswer) window.Command(IDM_ROUTE_OTHER_ANSWER);
    } else if (meet || !request.reachFrom.isEmpty()) {
      Location* a = StationNamed(*map, meet ? request.meetA : request.reachFrom);
      // For a reach map b is a, so the null check below covers the one station.
      Location* b = meet ? StationNamed(*map, request.meetB) : a;
      if (a == nullptr || b == nullptr) {
        std::fprintf(stderr, "mivo: no station named %s\n",
                     qPrintable(a ? request.meetB : meet ? request.meetA : request.reachFrom));
        QApplication::exit(1);
        return;
      }
      if (meet) {
        map->startLocation = a;
        map->endLocation = b;
        window.Command(IDM_MEETING_PLACE);
      } else {
        const MapPoint point{a->x(), a->y()};
        map->view->PositionView(&point, nullptr);
        window.SelectLocation(a);
        window.Command(IDM_REACH_MAP);
      }
    } else {
      Location* station = PickStation(*map);
      if (station != nullptr) {
        const MapPoint point{station->x(), station->y()};
        map->view->PositionView(&point, nullptr);
      }
      window.SelectLocation(station);
    }
    // The grab paints the window, the map's frame with it.
    if (!window.grab().save(request.picturePath, "PNG")) {
      std::fprintf(stderr, "mivo: cannot write %s\n", qPrintable(request.picturePath));
      QApplication::exit(1);
      return;
    }
    // Taken: the window's expose would only paint it once more.
    window.hide();
    QApplication::exit(0);
  });
}

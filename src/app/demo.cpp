#include "app/demo.h"

#include <cstdio>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/select_map_screen.h"
#include "database/map.h"
#include "mapview/image.h"

namespace {

// The first named station of the loaded variant that has a line, nearest the view's
// middle so that it shows.
Location* PickStation(CMap& map) {
  if (map.flowSet == nullptr || map.flowSet->category == nullptr || !map.view) return nullptr;
  const MapPoint centre = map.view->GetViewCentre();
  Location* best = nullptr;
  long long bestDistance = 0;
  for (Location* location = map.flowSet->category->firstLocation; location;
       location = location->next) {
    if (location->name == nullptr || map.FindNode(location) == nullptr) continue;
    const long long dx = location->x() - centre.x, dy = location->y() - centre.y;
    const long long distance = dx * dx + dy * dy;
    if (best == nullptr || distance < bestDistance) best = location, bestDistance = distance;
  }
  return best;
}

}  // namespace

void RunDemo(MainWindow& window, const QString& mapName, const QString& path,
             int zoomPercent) {
  window.runScreen = [mapName](Screen& screen) {
    auto& select = static_cast<SelectMapScreen&>(screen);
    QListWidget* list = select.list();
    if (!mapName.isEmpty()) {
      const auto found = list->findItems(mapName, Qt::MatchExactly);
      if (!found.isEmpty()) list->setCurrentItem(found.first());
    }
    select.Command(IDM_OK);
    return select.result();
  };
  window.wait = [](int) {};
  QTimer::singleShot(0, &window, [&window, path, zoomPercent] {
    // Runs after the start's Select Map.
    int code = 1;
    if (CMap* map = window.state().currentMap) {
      // Tall enough for the station's lines, as a user would drag it.
      window.SetPaneHeight(window.PaneLineHeight() * 4);
      if (zoomPercent > 0) map->view->SetZoomAtMost(zoomPercent);
      Location* station = PickStation(*map);
      if (station != nullptr) {
        const MapPoint point{station->x(), station->y()};
        map->view->PositionView(&point, nullptr);
      }
      window.SelectLocation(station);
      window.repaint();
      if (window.grab().save(path, "PNG")) {
        code = 0;
      } else {
        std::fprintf(stderr, "mivo: cannot write %s\n", qPrintable(path));
      }
    } else {
      std::fprintf(stderr, "mivo: no map could be opened\n");
    }
    QApplication::exit(code);
  });
}

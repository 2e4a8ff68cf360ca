// Station names on the bundled maps: placed where they cover no other name and no other
// station, and drawn only from the cached layout.
#include "app/station_labels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/map_overlays.h"
#include "app/map_widget.h"
#include "database/map.h"
#include "database/map_catalogue.h"
#include "database/map_loading.h"
#include "mapview/image.h"
#include "platform/wide_text.h"

namespace {

struct SampleMap {
  explicit SampleMap(const char* file) {
    // The widget gets a fixed size before OpenMap is handed it.
    widget.resize(1280, 800);
    map = new CMap(FromUtf8(std::string(MIVO_SAMPLE_MAPS "/") + file).c_str());
    // The catalogue owns the map through reset; `map` stays a plain pointer for the tests' use.
    catalogue[0].reset(map);
    const MapLoading loading{&catalogue, &widget, nullptr};
    // OpenMap returns 1 on success; any other result leaves `opened` false and the tests skip.
    opened = OpenMap(loading, map, nullptr) == 1;
  }
  MapWidget widget;
  MapCatalogue catalogue;
  CMap* map = nullptr;
  bool opened = false;
};

// Scales the label's picture point to pixels at `zoom` and adds its offset. For example, x 200 at
// zoom 50 with dx 6 gives 106; integer division truncates, and the box spans the sprite's size.
LabelRect NameBox(const PlacedLabel& label, int32_t zoom) {
  const int32_t x = label.picture.x * zoom / 100 + label.dx;
  const int32_t y = label.picture.y * zoom / 100 + label.dy;
  return {x, y, x + label.sprite->width, y + label.sprite->height};
}

TEST(StationLabels, NoNameCoversAnotherNameOrAnotherStationOnTheSampleMaps) {
  for (const char* file : {"nyc-subway.DAB", "lower-manhattan.DAB"}) {
    SampleMap sample(file);
    if (!sample.opened) GTEST_SKIP() << "no sample map " << file;
    CMap& map = *sample.map;
    const int32_t opening = map.view->GetZoomPercent();
    for (int32_t zoom : {opening, 800, 400, 100, 50, 25}) {
      // The zoom may be limited, so the canvas is built from the zoom the view actually took, not
      // from the one asked for.
      map.view->SetZoomAtMost(zoom);
      map.view->PositionView(nullptr, nullptr);
      // The shared image buffer is locked for as long as the canvas draws on it.
      std::lock_guard<std::mutex> lock(CImage::BufferMutex());
      OverlayCanvas canvas(CImage::Buffer(), map.view->GetZoomPercent(), 1);
      const LabelLayout& layout = StationLabelLayout(map, canvas);
      // Boxes are measured at the layout's own zoom, the one its offsets were made for.
      const int32_t gz = layout.zoom;
      int moved = 0;
      for (size_t i = 0; i < layout.names.size(); ++i) {
        const PlacedLabel& label = layout.names[i];
        const LabelRect box = NameBox(label, gz);
        // Counts labels that did not get their first placement.
        moved += label.candidate != 0;
        // Each pair is checked once, because j starts past i.
        for (size_t j = i + 1; j < layout.names.size(); ++j) {
          ASSERT_FALSE(box.Overlaps(NameBox(layout.names[j], gz)))
              << file << " at " << zoom << ": " << ToUtf8(label.location->name) << " / "
              << ToUtf8(layout.names[j].location->name);
        }
        // No mark is covered, its own included.
        for (size_t s = 0; s < layout.marks.size(); ++s) {
          ASSERT_FALSE(box.Overlaps(layout.marks[s]))
              << file << " at " << zoom << ": " << ToUtf8(label.location->name) << " covers "
              << layout.stations[s].x << "," << layout.stations[s].y;
        }
      }
      // How many names find a place (what the picture's scale leaves room for), for
      // whoever chooses that scale; the names that find none are listed.
      std::printf("%s at %d %%: %zu names shown of %d asked for, %zu stations, %d moved\n",
                  file, zoom, layout.names.size(), layout.wanted, layout.stations.size(), moved);
      // At the opening zoom, every station is asked to be named.
      if (zoom == opening) {
        EXPECT_EQ(layout.wanted, static_cast<int32_t>(layout.stations.size())) << file;
        // At the zoom a map opens at, every station is named.
        EXPECT_EQ(layout.names.size(), static_cast<size_t>(layout.wanted)) << file;
        // Setting this variable lists the locations that got no name.
        if (std::getenv("MIVO_LIST_UNNAMED")) {
          std::set<const Location*> named;
          for (const PlacedLabel& label : layout.names) named.insert(label.location);
          for (const Category* c = map.firstCategory; c; c = c->next)
            for (const Location* l = c->firstLocation; l; l = l->next)
              if (l->name && c->kind != 2 && !named.count(l)) std::printf("  unnamed: %s\n", ToUtf8(l->name).c_str());
        }
      }
    }
  }
}

TEST(StationLabels, TheLayoutIsMadeOncePerZoomAndKeptWhilePanning) {
  SampleMap sample("lower-manhattan.DAB");
  if (!sample.opened) GTEST_SKIP() << "no sample map";
  CImage& view = *sample.map->view;
  std::lock_guard<std::mutex> lock(CImage::BufferMutex());
  OverlayCanvas canvas(CImage::Buffer(), view.GetZoomPercent(), 1);
  // The generation identifies which layout was made; an equal value means the cached one was
  // reused.
  const uint32_t made = StationLabelLayout(*sample.map, canvas).generation;
  // A pan keeps the zoom, so the same layout must come back.
  view.ScrollView(10, 10);
  EXPECT_EQ(StationLabelLayout(*sample.map, canvas).generation, made) << "re-made for a pan";
  view.ZoomIn();
  // Zooming in needs a canvas at the new zoom, and that must give a fresh layout.
  OverlayCanvas closer(CImage::Buffer(), view.GetZoomPercent(), 1);
  EXPECT_NE(StationLabelLayout(*sample.map, closer).generation, made) << "kept across a zoom";
}

}  // namespace

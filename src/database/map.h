// CMap: one map database file and everything loaded for it. The catalogue creates
// one per database found and keeps it for the whole run; LoadDatabase builds the
// model in the arena and ReleaseDatabase gives it back. Main thread only, except
// the two animation flags (see the route step task).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "database/arena.h"
#include "database/map_records.h"
#include "database/route_mark.h"
#include "database/text_file.h"
#include "platform/virtual_memory.h"

class CImage;
struct SearchGraph;

inline constexpr int kPathChars = 260;  // paths, names and error texts
inline constexpr int kRequestedFlowsChars = 2000;

class CMap {
 public:
  // Reads the map's name from the first bytes of the file (catalogue).
  explicit CMap(const char16_t* path);
  ~CMap();
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  // Loads the database; 1 on success, 0 with the reason in errorText. `requested`
  // picks the first variant whose header begins with it (null: the first variant).
  int LoadDatabase(const char16_t* requested);
  // Gives the model back and clears every reference into it. Safe when not loaded.
  void ReleaseDatabase();
  // Copies errorText into dest (kPathChars characters).
  void GetErrorText(char16_t* dest) const;

  // Catalogue: the map's name from the first kNameReadLimit bytes of the file.
  void ReadMapName();

  // Queries (map_queries.cpp). First match in list order wins.
  FlowNode* FindNode(const Location* location) const;
  int IsInFlowCategory(const Location* location) const;
  Category* FindCategoryOfLocation(const Location* location) const;
  // The named location nearest to the picture point, at most `radius` away; skips
  // categories of kind 2. Ties keep the earlier location.
  Location* FindNearestLocation(int x, int y, int radius) const;
  int CountLines() const;
  int CountAvoidedLines() const;
  // The distinct lines leaving a node, in order of their first flow: restart first,
  // then call until null. Uses the flows' `active` marks.
  Line* NextLineAtNode(FlowNode* node, bool restart);
  int NextLineNameAtNode(FlowNode* node, char16_t* dest, int capacity);
  // The names of every variant in the file, in file order (flows_names.cpp).
  int BeginFlowsNames();
  int NextFlowsName(char16_t* dest, int capacity);

  // GPS (gps/map_calibration.cpp, gps/nearest_stop.cpp). Degrees with south and west
  // negative; picture pixels; calibration areas tried in file order, first one
  // containing the point wins (edges inclusive); an area spanning nothing is skipped.
  // 1 and the picture point, or 0 with x and y untouched.
  int GeoToPicture(double latitude, double longitude, int* x, int* y) const;
  // 1 and the position, or 0 with latitude and longitude untouched.
  int PictureToGeo(int x, int y, double* latitude, double* longitude) const;
  // The stop with coordinates nearest by great-circle distance, and that distance in
  // metres (kNoDistance of gps/gps_constants.h when null); ties keep the earlier.
  Location* NearestStopToCoordinates(double latitude, double longitude, double* distance) const;
  // By the location's coordinates, else its calibrated picture position, else the
  // nearest stop within kNearestStopRadius picture pixels; null when none.
  Location* NearestStopToLocation(const Location* location) const;
  // As FindNearestLocation, but only stops count.
  Location* NearestStopToPoint(int x, int y, int radius) const;

  // User locations (userlocations/): up to 50 places of the user's own, kept in the
  // ".usl" file beside the database and shown as one more category at the end of the
  // categories while the model exists. Main thread only.
  // 1 when the file was read or does not exist; 0 with errorText set and no model. A
  // file refused for its contents is moved aside (userFileKeptAs names where), so that
  // saving starts a new one and nothing the user wrote is lost.
  int LoadUserLocations();
  // 1 when the file was written; without a model the file is deleted and 0 returned.
  // A file that is there but was not read (userFileUnread) is neither replaced nor
  // deleted: 0.
  int SaveUserLocations();
  // 1 when an empty model was made; 0 when one exists or memory is short.
  int CreateUserLocations();
  // The slot now used, or null when all are in use or no model can be made. Texts are
  // cut to 127 (name) and 255 (notes) characters; x and y are picture pixels.
  Location* AddUserLocation(const char16_t* name, const char16_t* notes, std::optional<int> x,
                            std::optional<int> y);
  // Changes what is given; 0 when there is no model or `location` is not one of its slots.
  int UpdateUserLocation(Location* location, const char16_t* name, const char16_t* notes,
                         std::optional<int> x, std::optional<int> y);
  // Frees the slot; the last one gone releases the model. 0 as for UpdateUserLocation.
  int DeleteUserLocation(Location* location);
  int CountUserLocations() const;
  // Unlinks the user category and gives the block back.
  void ReleaseUserLocations();

  // --- Fields ----------------------------------------------------------------
  uint8_t loaded = 0;
  uint8_t imagesLoaded = 0;
  uint8_t routeValid = 0;
  Arena arena;                 // holds every record of the model
  uint32_t committedSize = 0;  // arena bytes still committed after loading
  CommittedMemory userArena;   // block of the user-locations model
  // The user-locations file is there but could not be read or moved aside.
  bool userFileUnread = false;
  // Where the last load moved a refused user-locations file; empty when it did not.
  char16_t userFileKeptAs[kPathChars] = {};
  std::unique_ptr<CImage> view;  // the map picture, while pictures are loaded
  char16_t databasePath[kPathChars] = {};
  char16_t mapFolder[kPathChars] = {};
  char16_t mapName[kPathChars] = {};
  char16_t errorText[kPathChars] = {};
  DatabaseVersion* version = nullptr;
  MapName* name = nullptr;
  Information* firstInformation = nullptr;
  Category* firstCategory = nullptr;
  Category* userCategory = nullptr;
  Line* firstLine = nullptr;
  Direction* firstDirection = nullptr;
  FlowSet* flowSet = nullptr;  // the loaded variant; null when the file has none
  // Its flow graph copied for searching (database/search_graph.h); null without one.
  std::unique_ptr<SearchGraph> searchGraph;
  Images* images = nullptr;
  OverviewImage* overviewImage = nullptr;
  RelatedMap* firstRelatedMap = nullptr;
  GpsArea* firstGpsArea = nullptr;
  uint8_t hasLiveInfo = 0;
  Location* chosenLocation = nullptr;
  Location* startLocation = nullptr;
  Location* endLocation = nullptr;
  Information* informationCategory = nullptr;
  Category* browseCategory = nullptr;
  Location* browseLocation = nullptr;
  int32_t flowsCount = 0;
  int32_t transferTime = 100;  // tenths of a minute added at each change
  char16_t requestedFlowsName[kRequestedFlowsChars] = {};
  uint8_t stateUsed = 0;
  int32_t viewX = 0, viewY = 0;  // saved view centre, picture pixels
  int32_t viewZoom = 100;        // saved zoom, percent
  int32_t gpsOnMap = 0;
  int32_t gpsBlink = 1;
  struct Point {
    int32_t x, y;
  } gpsPoint = {0, 0};
  int32_t stepIndex = 0;
  RouteMark* routeMarks = nullptr;
  // Shared with the route step task: the replay runs while set; set here to hurry it.
  std::atomic<uint8_t> animationRunning = 0;
  std::atomic<uint8_t> animationSkip = 0;

 private:
  CTextFile flowsNames_;  // the variant-name listing between calls
};

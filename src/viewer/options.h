// Options: the process-wide options kept in the settings store between runs. All are 0
// or empty until LoadOptions; a value missing from the store leaves its field as it was.
#pragma once

#include <cstdint>

inline constexpr int kLastMapChars = 256;      // with the terminating zero
inline constexpr int kGpsPortNameChars = 260;  // with the terminating zero

// Value names in the store, in the order LoadOptions reads and SaveOptions writes them.
inline constexpr char16_t kNoSoundOption[] = u"No Sound Option";
inline constexpr char16_t kTripModeOption[] = u"Trip Mode Option";
inline constexpr char16_t kListStopsOption[] = u"List Stops Option";
inline constexpr char16_t kListAlternatesOption[] = u"List Alternates Option";
inline constexpr char16_t kLoadLastMapOption[] = u"Load Last Map Option";
inline constexpr char16_t kAutoStartGpsOption[] = u"Auto Start GPS Option";
inline constexpr char16_t kNoNavigationWindowOption[] = u"No Navigation Window Option";
// Holds 1 when user locations are hidden, despite its name.
inline constexpr char16_t kHideUserLocationsOption[] = u"Show User Locations Option";
inline constexpr char16_t kLastMapLoadedOption[] = u"Last Map Loaded";
inline constexpr char16_t kGpsPortNameOption[] = u"GPS - Port Name";
inline constexpr char16_t kGpsBaudRateOption[] = u"GPS - Baud Rate";

struct Options {
  int32_t noSound = 0;                         // non-zero: no sounds
  int32_t tripMode = 0;                        // 0 quickest route, 1 fewest changes
  int32_t listStops = 0;                       // kept, not used
  int32_t listAlternates = 0;                  // kept, not used
  int32_t loadLastMap = 0;                     // non-zero: load lastMapLoaded at start
  int32_t autoStartGps = 0;                    // non-zero: start the GPS link at start
  int32_t noNavigationWindow = 0;              // non-zero: never draw the navigation window
  int32_t hideUserLocations = 0;               // non-zero: user locations are not drawn
  char16_t lastMapLoaded[kLastMapChars] = {};  // name of the map shown at the last exit
  char16_t gpsPortName[kGpsPortNameChars] = {};
  int32_t gpsBaudRate = 0;
};

// The one set of options of the process.
Options& ProcessOptions();

// Reads the eleven values in table order. DWORDs are read 4 bytes at most, the two
// texts 512 and 520 bytes at most.
void LoadOptions(Options& options);
// Writes the eleven values in the same order: DWORDs as 4 bytes, texts with their
// terminating zero. A value that cannot be written is lost; the store keeps the failure
// for the viewer to report (SettingsStore::TakeWriteFailure).
void SaveOptions(const Options& options);

// The short texts shown straight on the map window, and the messages of map links.
#pragma once

inline constexpr char16_t kOpeningGpsPortText[] = u" Opening GPS port ";
inline constexpr char16_t kGpsStartedText[] = u" GPS Started ";
inline constexpr char16_t kGpsOpenFailedText[] = u" Failed to open GPS port ";
inline constexpr char16_t kGpsStoppedText[] = u" GPS Stopped ";
inline constexpr char16_t kGpsNotRunningText[] = u" GPS not running ";
inline constexpr char16_t kNoGpsFixText[] = u" No GPS fix ";
inline constexpr char16_t kNotLocatedText[] = u" Not located on the map ";
// Distance to the nearest stop: kilometres, then miles.
inline constexpr char16_t kDistanceFormat[] = u" %.2fkm /  %.2fmiles ";
inline constexpr char16_t kTapToLocateText[] = u" Tap to locate ";
// Typed co-ordinates on the map: the nearest stop's name, then kDistanceFormat.
inline constexpr char16_t kNearestStopFormat[] = u" Nearest stop: %1,";

// "Please install the map "<name>" for this link to work".
inline constexpr char16_t kInstallMapBefore[] = u"Please install the map \"";
inline constexpr char16_t kInstallMapAfter[] = u"\" for this link to work";

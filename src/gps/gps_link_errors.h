// What the user is told when a GPS link does not come up, written once: the main
// window's On and the options screen's Test say the same words.
#pragma once

#include <string>

namespace gps_link {

inline constexpr char kCannotOpen[] = "Cannot open ";
inline constexpr char kReasonSeparator[] = ": ";
inline constexpr char kNoSuchDevice[] = "no such device";
inline constexpr char kPermissionDenied[] = "permission denied";
inline constexpr char kInUse[] = "in use by another program";
inline constexpr char kNotADevice[] = "not a device";
inline constexpr char kNoPortSet[] = "No GPS port is set: see GPS, Setup";
inline constexpr char kNotAGpsdAddress[] = "Not a gpsd address: ";
inline constexpr char kNoGpsdAt[] = "No gpsd at ";
inline constexpr char kNoDataAt[] = "No data from the receiver at ";
inline constexpr char kBaud[] = " baud";
inline constexpr char kNoDataFromGpsdAt[] = "No data from gpsd at ";

}  // namespace gps_link

// "Cannot open /dev/ttyACM0: no such device" for the errno of a failed open.
std::string CannotOpenText(const std::string& device, int error);
// "No gpsd at localhost:2947" (an IPv6 host in brackets).
std::string NoGpsdText(const std::string& host, int port);
// A port that opened but sent nothing that reads as NMEA: "No data from the receiver
// at 4800 baud" (at the device's name when no speed is set), or for gpsd "No data
// from gpsd at localhost:2947".
std::string NoDataText(const std::string& device, int baudRate);

/*
 * Builds the messages shown when a GPS link fails by joining the gps_link phrases with a device
 * name, a host and port, or an errno reason. Common errno values get short fixed phrases; any
 * other takes the system's strerror text. A gpsd address is always written as host:port.
 */
#include "gps/gps_link_errors.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "gps/gpsd_source.h"

namespace {

// Any colon marks an IPv6 literal, so host "::1" and port 2947 give "[::1]:2947", and the port
// stays readable apart from the address.
std::string HostAndPort(const std::string& host, int port) {
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

std::string CannotOpenText(const std::string& device, int error) {
  namespace t = gps_link;
  std::string reason;
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      reason = t::kNoSuchDevice;
      break;
    case EACCES:
    case EPERM:
      reason = t::kPermissionDenied;
      break;
    case EBUSY:
      reason = t::kInUse;
      break;
    case EISDIR:
    case ENOTDIR:
      reason = t::kNotADevice;
      break;
    default:
      reason = std::strerror(error);
      // The system's words begin a sentence; here they follow a colon.
      if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(reason[0]));
      break;
  }
  return t::kCannotOpen + device + t::kReasonSeparator + reason;
}

std::string NoGpsdText(const std::string& host, int port) {
  return gps_link::kNoGpsdAt + HostAndPort(host, port);
}

std::string NoDataText(const std::string& device, int baudRate) {
  std::string host;
  int port = 0;
  // A device name that parses as a gpsd host and port is reported as gpsd, never as a serial
  // speed.
  if (ParseGpsdPortName(device, &host, &port)) {
    return gps_link::kNoDataFromGpsdAt + HostAndPort(host, port);
  }
  // A zero or negative rate means no speed is set, so the device name is shown in place of the
  // speed.
  if (baudRate <= 0) return gps_link::kNoDataAt + device;
  return gps_link::kNoDataAt + std::to_string(baudRate) + gps_link::kBaud;
}

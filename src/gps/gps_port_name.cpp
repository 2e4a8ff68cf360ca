/*
 * Returns the device part of a port-list entry; with no such colon, the whole name is the device.
 */
#include "gps/gps_port_name.h"

std::string DeviceOfPortName(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && (i + 1 == name.size() || name[i + 1] == ' '))
      return std::string(name.substr(0, i));
  }
  return std::string(name);
}

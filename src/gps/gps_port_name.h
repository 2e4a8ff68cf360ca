// The port names the GPS options hold, and what is opened for them.
#pragma once

#include <string>
#include <string_view>

// The device part of a stored port name. The options keep the name as the port
// list shows it, a device followed by ": " and a description
// ("/dev/ttyUSB0: FT232R USB UART"), so the name is cut at the first colon that is
// followed by a space or ends the text. Colons inside a device path
// (/dev/serial/by-path/pci-0000:00:14.0-...) or an address (gpsd://host:2947) are
// followed by neither and stay. A name without such a colon is used whole.
std::string DeviceOfPortName(std::string_view name);

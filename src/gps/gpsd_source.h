// A receiver reached through a gpsd service instead of a serial port: port names
// "gpsd://HOST[:PORT]". The service is asked for the receiver's raw NMEA, which then
// goes through the same assembler and parser as bytes from a serial port.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

inline constexpr char kGpsdScheme[] = "gpsd://";
inline constexpr char kGpsdDefaultHost[] = "localhost";
inline constexpr int kGpsdDefaultPort = 2947;
// Turns on the report stream with NMEA sentences passed through unchanged.
inline constexpr char kGpsdWatchRequest[] = "?WATCH={\"enable\":true,\"nmea\":true};\n";
// Connecting runs on the main thread, as opening a serial port does: keep it short.
inline constexpr int kGpsdConnectTimeoutMs = 3000;

bool IsGpsdPortName(std::string_view name);

// Splits "gpsd://HOST[:PORT]" (an IPv6 address in brackets, "[::1]:2947"). An empty
// host means kGpsdDefaultHost, no port kGpsdDefaultPort; a trailing "/" is allowed.
// False for anything else (another scheme, a port that is not 1 to 65535).
bool ParseGpsdPortName(std::string_view name, std::string* host, int* port);

// Connects and sends the watch request; null when the name is malformed, nothing
// answers at that address, or the request cannot be sent.
std::unique_ptr<SerialPort> OpenGpsdPort(std::string_view name);

// The serial ports a GPS receiver may be on, as the GPS options offer them: each entry
// is the device, then ": " and what the system calls it when it says
// ("/dev/ttyUSB0: GPS Receiver"); DeviceOfPortName turns an entry back into the device.
#pragma once

#include <string>
#include <vector>

// Offered when the system reports no port: the usual devices of USB receivers.
inline constexpr char16_t kDefaultGpsPort[] = u"/dev/ttyACM0";
inline constexpr char16_t kSecondGpsPort[] = u"/dev/ttyUSB0";
// A position daemon on this machine, always offered after the ports.
inline constexpr char16_t kLocalGpsdPort[] = u"gpsd://localhost:2947";

// The serial devices the kernel lists under `ttyClass` (/sys/class/tty): USB, modem and
// Bluetooth serial ports, and on-board ports with a UART behind them; sorted. When none
// is found, the two usual USB devices. Then the local position daemon.
std::vector<std::u16string> ListSerialPorts(const std::string& ttyClass = "/sys/class/tty");

// The port list from a made-up /sys/class/tty.
#include "gps/serial_port_list.h"

#include <gtest/gtest.h>

#include "platform/wide_text.h"
#include "support/temp_dir.h"

namespace {

// Converts the listed ports to UTF-8 so they compare against plain string literals.
std::vector<std::string> Utf8(const std::vector<std::u16string>& ports) {
  std::vector<std::string> out;
  for (const auto& port : ports) out.push_back(ToUtf8(port));
  return out;
}

TEST(SerialPortList, ListsRealSerialPortsSortedWithWhatTheyAreCalled) {
  TempDir tty;
  // Each fake port shows the lister a different sign: a device interface, a product file beside
  // the port or under device, a UART type of 0 or not, or only a dev number.
  tty.Write("ttyUSB0/device/interface", "");
  tty.Write("ttyUSB0/product", "GPS Receiver\n");  // what device/../product reaches
  tty.Write("ttyACM1/device/product", "GNSS Module\n");
  tty.Write("ttyS0/type", "0\n");  // no UART fitted
  tty.Write("ttyS1/type", "4\n");
  tty.Write("tty0/dev", "4:0\n");
  tty.Write("rfcomm0/dev", "216:0\n");
  // ttyS0 (type 0) and tty0 are left out, product names follow a colon, the list is sorted, and
  // the gpsd address comes last.
  EXPECT_EQ(Utf8(ListSerialPorts(tty.path())),
            (std::vector<std::string>{"/dev/rfcomm0", "/dev/ttyACM1: GNSS Module", "/dev/ttyS1",
                                      "/dev/ttyUSB0: GPS Receiver", "gpsd://localhost:2947"}));
}

// A folder with no usable port and a folder that does not exist both give this same default list.
TEST(SerialPortList, NoPortsOffersTheUsualOnes) {
  const std::vector<std::string> usual{"/dev/ttyACM0", "/dev/ttyUSB0", "gpsd://localhost:2947"};
  TempDir empty;
  empty.Write("tty1/dev", "4:1\n");
  EXPECT_EQ(Utf8(ListSerialPorts(empty.path())), usual);
  EXPECT_EQ(Utf8(ListSerialPorts(empty.File("missing"))), usual);
}

}  // namespace

#include "gps/serial_port_list.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "platform/directory.h"
#include "platform/wide_text.h"

namespace {

// First line of a small sysfs file, or empty.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Built-in ports exist under ttyS whether or not a UART is fitted; "type" 0 says none is.
bool IsSerialPort(const std::string& ttyClass, const std::string& name) {
  for (std::string_view kind : {"ttyUSB", "ttyACM", "rfcomm", "ttyAMA", "ttymxc"}) {
    if (StartsWith(name, kind)) return true;
  }
  if (StartsWith(name, "ttyS")) {
    const std::string type = FirstLine(ttyClass + "/" + name + "/type");
    return !type.empty() && type != "0";
  }
  return false;
}

// What the device calls itself: the USB product name when there is one.
std::string Description(const std::string& ttyClass, const std::string& name) {
  const std::string device = ttyClass + "/" + name + "/device";
  for (const char* file : {"/../product", "/product"}) {
    std::string product = FirstLine(device + file);
    if (!product.empty()) return product;
  }
  return {};
}

}  // namespace

std::vector<std::u16string> ListSerialPorts(const std::string& ttyClass) {
  std::vector<DirectoryEntry> entries;
  std::vector<std::u16string> ports;
  if (ListDirectory(ttyClass, &entries)) {
    for (const DirectoryEntry& entry : entries) {
      if (!IsSerialPort(ttyClass, entry.name)) continue;
      std::string port = "/dev/" + entry.name;
      const std::string description = Description(ttyClass, entry.name);
      if (!description.empty()) port += ": " + description;
      ports.push_back(FromUtf8(port));
    }
  }
  if (ports.empty()) ports = {kDefaultGpsPort, kSecondGpsPort};
  std::sort(ports.begin(), ports.end());
  ports.push_back(kLocalGpsdPort);
  return ports;
}

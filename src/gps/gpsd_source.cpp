/*
 * Recognises and splits gpsd port names and opens them as TCP connections. ParseGpsdPortName
 * strips the scheme and an optional trailing slash, then separates the host from the port: a
 * bracketed IPv6 host, a single colon, or no port at all. ParsePort checks the port. OpenGpsdPort
 * reuses the parser, connects, sends the watch request and returns the connection as a SerialPort
 * for the reader.
 */
#include "gps/gpsd_source.h"

#include "platform/tcp_connection.h"

namespace {

bool ParsePort(std::string_view text, int* port) {
  // At most five digits keeps value from overflowing; 99999 is the largest possible and is then
  // refused by the range check.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = value;
  return true;
}

}  // namespace

bool IsGpsdPortName(std::string_view name) { return name.starts_with(kGpsdScheme); }

bool ParseGpsdPortName(std::string_view name, std::string* host, int* port) {
  if (!IsGpsdPortName(name)) return false;
  // sizeof counts the terminator, hence the minus one.
  std::string_view rest = name.substr(sizeof(kGpsdScheme) - 1);
  if (rest.ends_with('/')) rest.remove_suffix(1);
  std::string_view hostPart = rest, portPart;
  if (rest.starts_with('[')) {
    size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    hostPart = rest.substr(1, close - 1);
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return false;
      portPart = after.substr(1);
      if (portPart.empty()) return false;
    }
  } else {
    size_t colon = rest.find(':');
    // More than one colon without brackets: a bare IPv6 address, no port.
    if (colon != std::string_view::npos && rest.find(':', colon + 1) == std::string_view::npos) {
      hostPart = rest.substr(0, colon);
      portPart = rest.substr(colon + 1);
      if (portPart.empty()) return false;
    }
  }
  // A slash left in the host means something follows it, as in "host/x", and the name is refused.
  if (hostPart.find('/') != std::string_view::npos) return false;
  int value = kGpsdDefaultPort;
  if (!portPart.empty() && !ParsePort(portPart, &value)) return false;
  *host = hostPart.empty() ? std::string(kGpsdDefaultHost) : std::string(hostPart);
  *port = value;
  return true;
}

std::unique_ptr<SerialPort> OpenGpsdPort(std::string_view name) {
  std::string host;
  int port = 0;
  if (!ParseGpsdPortName(name, &host, &port)) return nullptr;
  std::unique_ptr<TcpConnection> connection =
      TcpConnection::Connect(host, port, kGpsdConnectTimeoutMs);
  if (!connection || !connection->WriteAll(kGpsdWatchRequest, kGpsdConnectTimeoutMs))
    return nullptr;
  return connection;
}

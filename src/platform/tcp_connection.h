// A TCP client connection read like a serial port (the same short read time-out),
// for services that hand out a receiver's bytes over the network.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

class TcpConnection : public SerialPort {
 public:
  // Connects to host:port (a name or a numeric address; IPv4 or IPv6), waiting at
  // most `timeoutMs` for each address tried. Null when no address accepts.
  static std::unique_ptr<TcpConnection> Connect(const std::string& host, int port, int timeoutMs);

  ~TcpConnection() override;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // -1 once the peer has closed the connection or it failed.
  int Read(uint8_t* dest, int capacity) override;
  // Sends all of `bytes`, waiting at most `timeoutMs` overall; false on failure.
  bool WriteAll(std::string_view bytes, int timeoutMs);

 private:
  explicit TcpConnection(int fd) : fd_(fd) {}
  int fd_;
};

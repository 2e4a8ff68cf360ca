// The port a GPS link reads: a byte stream with a short read time-out. The real
// sides are a serial device (termios) and a TCP connection; tests add their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// How long a read waits for its first byte, milliseconds. Bounds how quickly a
// reader notices that it is asked to stop.
inline constexpr int kPortReadTimeoutMs = 100;

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Reads up to `capacity` bytes: returns at once with what is buffered, or waits at
  // most kPortReadTimeoutMs for the first byte. Returns the number of bytes (0 on a
  // time-out) or -1 when the port has failed or its peer has gone (callers treat that
  // as "no byte" and pace themselves).
  virtual int Read(uint8_t* dest, int capacity) = 0;
};

// Opens an existing serial device for reading and writing, exclusively, and sets it
// to raw 8N1 at `baudRate` with DTR and RTS on and no flow control. A setting the
// device refuses (an unusual rate, a pseudo-terminal's modem lines) is left as the
// device has it; something that is no terminal at all (a FIFO replaying a log) is
// read as it is. Null when the path cannot be opened; `error` (may be null) then gets
// the errno of the failed open.
std::unique_ptr<SerialPort> OpenSerialPort(const std::string& device, int baudRate,
                                           int* error = nullptr);

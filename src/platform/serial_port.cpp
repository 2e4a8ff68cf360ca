#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

speed_t SpeedOf(int baudRate) {
  switch (baudRate) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 921600:
      return B921600;
    default:
      return B0;  // not a rate termios knows: keep the device's own
  }
}

class TermiosSerialPort : public SerialPort {
 public:
  explicit TermiosSerialPort(int fd) : fd_(fd) {}
  ~TermiosSerialPort() override {
    ::ioctl(fd_, TIOCNXCL);  // the claim would outlive us while others hold the device
    ::close(fd_);
  }
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  int Read(uint8_t* dest, int capacity) override {
    if (capacity <= 0) return 0;
    // VMIN 0 / VTIME 1 already bound a terminal's read; the poll bounds it for
    // anything else that was named (a FIFO replaying a log).
    pollfd waiting{fd_, POLLIN, 0};
    int ready = ::poll(&waiting, 1, kPortReadTimeoutMs);
    if (ready == 0) return 0;
    if (ready < 0) return errno == EINTR ? 0 : -1;
    ssize_t n = ::read(fd_, dest, static_cast<size_t>(capacity));
    if (n < 0) return errno == EINTR || errno == EAGAIN ? 0 : -1;
    return static_cast<int>(n);
  }

 private:
  int fd_;
};

void Configure(int fd, int baudRate) {
  termios settings{};
  if (::tcgetattr(fd, &settings) == 0) {
    ::cfmakeraw(&settings);  // 8 data bits, no parity, no character processing
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY | IGNBRK | BRKINT | PARMRK | INPCK);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = kPortReadTimeoutMs / 100;
    settings.c_cc[VSTART] = 0;
    settings.c_cc[VSTOP] = 0;
    speed_t speed = SpeedOf(baudRate);
    if (speed != B0) {
      ::cfsetispeed(&settings, speed);
      ::cfsetospeed(&settings, speed);
    }
    ::tcsetattr(fd, TCSANOW, &settings);
  }
  int lines = TIOCM_DTR | TIOCM_RTS;
  ::ioctl(fd, TIOCMBIS, &lines);
  ::tcflush(fd, TCIOFLUSH);
}

}  // namespace

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& device, int baudRate, int* error) {
  if (device.empty()) {
    if (error != nullptr) *error = ENOENT;
    return nullptr;
  }
  // Non-blocking only while opening, so a device waiting for carrier cannot hang us.
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return nullptr;
  }
  // Not shared: nobody else may open the device while we hold it.
  ::ioctl(fd, TIOCEXCL);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  Configure(fd, baudRate);
  return std::make_unique<TermiosSerialPort>(fd);
}

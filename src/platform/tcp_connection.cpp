/*
 * Opens a TCP client socket by trying each resolved address with a non-blocking connect bounded by
 * a time-out, then serves reads with a short poll time-out and writes with an overall deadline.
 * The descriptor stays non-blocking for its whole life, which is why Read polls before recv and
 * WriteAll polls between sends; the destructor closes it.
 */
#include "platform/tcp_connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// Non-blocking connect bounded by the time-out; the socket stays non-blocking.
int ConnectOne(const addrinfo& address, int timeoutMs) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                    address.ai_protocol);
  if (fd < 0) return -1;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  // When connect cannot finish at once, EINPROGRESS means waiting for the socket to become
  // writable, and SO_ERROR then tells whether the connection succeeded.
  if (errno == EINPROGRESS) {
    pollfd waiting{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof(error);
    if (::poll(&waiting, 1, timeoutMs) == 1 &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
      return fd;
    }
  }
  ::close(fd);
  return -1;
}

}  // namespace

std::unique_ptr<TcpConnection> TcpConnection::Connect(const std::string& host, int port,
                                                      int timeoutMs) {
  if (host.empty() || port <= 0 || port > 65535) return nullptr;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses) != 0) return nullptr;
  int fd = -1;
  // Addresses are tried in resolver order until one connects, so the total wait can reach
  // timeoutMs times the number of addresses.
  for (addrinfo* a = addresses; a && fd < 0; a = a->ai_next) fd = ConnectOne(*a, timeoutMs);
  ::freeaddrinfo(addresses);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TcpConnection>(new TcpConnection(fd));
}

TcpConnection::~TcpConnection() { ::close(fd_); }

int TcpConnection::Read(uint8_t* dest, int capacity) {
  if (capacity <= 0) return 0;
  pollfd waiting{fd_, POLLIN, 0};
  int ready = ::poll(&waiting, 1, kPortReadTimeoutMs);
  if (ready == 0) return 0;
  // An interrupted poll counts as no data, like a time-out; any other poll error ends the
  // connection.
  if (ready < 0) return errno == EINTR ? 0 : -1;
  ssize_t n = ::recv(fd_, dest, static_cast<size_t>(capacity), 0);
  if (n > 0) return static_cast<int>(n);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  return -1;  // closed by the peer, or failed
}

bool TcpConnection::WriteAll(std::string_view bytes, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // After a full send buffer or an interruption, this waits for room until the deadline; send is
    // retried whatever poll returns.
    pollfd waiting{fd_, POLLOUT, 0};
    ::poll(&waiting, 1, static_cast<int>(left.count()));
  }
  return true;
}

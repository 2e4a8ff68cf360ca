#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include "platform/config_dir.h"

namespace {

constexpr int kConnectMs = 500;
constexpr int kBacklog = 8;
constexpr char kKnock[] = "raise\n";

// False when the path does not fit an address (no single-instance guard then).
bool Address(const QByteArray& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

QString RuntimeFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists()) return QFile::decodeName(runtime);
  return QDir::tempPath();
}

}  // namespace

SingleInstance::SingleInstance() {
  const QByteArray folder = QByteArray::fromStdString(ConfigFolder());
  name_ = QStringLiteral("mivo-") +
          QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
  path_ = QFile::encodeName(RuntimeFolder() + u'/' + name_);
}

SingleInstance::~SingleInstance() {
  notifier_.reset();
  if (listener_ >= 0) ::close(listener_);
  if (ownsFile_) ::unlink(path_.constData());
}

bool SingleInstance::AnotherIsRunning() {
  sockaddr_un address;
  if (!Address(path_, &address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A viewer that hangs with a full backlog must not hang this start too.
  timeval limit{kConnectMs / 1000, (kConnectMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (answered) (void)::send(fd, kKnock, sizeof kKnock - 1, MSG_NOSIGNAL);
  ::close(fd);
  return answered;
}

bool SingleInstance::Listen(std::function<void()> raise) {
  sockaddr_un address;
  if (listener_ >= 0 || !Address(path_, &address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  auto bindSocket = [&] {
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  bool bound = bindSocket();
  if (!bound && errno == EADDRINUSE) {
    // A socket left behind by a viewer that crashed (a live one answered the knock);
    // only our own socket file is removed, never anything else at that name.
    struct stat status;
    if (::lstat(path_.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
        status.st_uid == ::geteuid() && ::unlink(path_.constData()) == 0)
      bound = bindSocket();
  }
  // Nobody can connect before listen(), so the file is the user's alone by then.
  if (!bound || ::chmod(path_.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, kBacklog) != 0) {
    if (bound) ::unlink(path_.constData());
    ::close(fd);
    return false;
  }
  listener_ = fd;
  ownsFile_ = true;
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [fd, raise] {
    for (;;) {
      const int knock = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (knock < 0) break;
      ::close(knock);
      if (raise) raise();
    }
  });
  return true;
}

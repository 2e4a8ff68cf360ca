// One viewer per user and settings folder: the first start listens on a local socket;
// a later start knocks there, which brings the first window forward, and leaves.
// A plain Unix-domain socket watched by the event loop: a whole network module only
// for this cost the start-up its libraries.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

class QSocketNotifier;

class SingleInstance {
 public:
  // The socket's name follows the settings folder, so tests with their own folder do
  // not meet the user's viewer. It lives in the user's runtime folder (the temporary
  // folder when there is none).
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another viewer answered (it has been asked to come forward).
  bool AnotherIsRunning();
  // Starts listening; `raise` runs each time a later start knocks. False when the
  // socket cannot be had (the viewer still runs).
  bool Listen(std::function<void()> raise);

  const QString& name() const { return name_; }

 private:
  QString name_;
  QByteArray path_;  // the socket file, in the file system's encoding
  int listener_ = -1;
  bool ownsFile_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// One viewer per user and settings folder: the first start listens on a local socket;
// a later start knocks there, which brings the first window forward, and leaves.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class QLocalServer;

class SingleInstance {
 public:
  // The socket's name follows the settings folder, so tests with their own folder do
  // not meet the user's viewer.
  SingleInstance();
  ~SingleInstance();

  // True when another viewer answered (it has been asked to come forward).
  bool AnotherIsRunning();
  // Starts listening; `raise` runs each time a later start knocks. False when the
  // socket cannot be had (the viewer still runs).
  bool Listen(std::function<void()> raise);

  const QString& name() const { return name_; }

 private:
  QString name_;
  std::unique_ptr<QLocalServer> server_;
};

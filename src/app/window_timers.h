// The main window's numbered timers (the click timer, the GPS poll): started and
// killed by number, reaching the window as that number, like its commands.
#pragma once

#include <map>

#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>

class WindowTimers {
 public:
  explicit WindowTimers(QObject* owner) : owner_(owner) {}

  // Starts timer `id` to fire every `ms` milliseconds; a running one starts over.
  void Set(int id, int ms) { timers_[id].start(ms, owner_); }
  void Kill(int id) {
    if (auto found = timers_.find(id); found != timers_.end()) found->second.stop();
  }
  bool Running(int id) const {
    const auto found = timers_.find(id);
    return found != timers_.end() && found->second.isActive();
  }
  // Our number for one of the owner's timer events, 0 when the timer is not ours.
  int IdOf(const QTimerEvent* event) const {
    for (const auto& [id, timer] : timers_) {
      if (timer.isActive() && timer.timerId() == event->timerId()) return id;
    }
    return 0;
  }

 private:
  QObject* owner_;
  std::map<int, QBasicTimer> timers_;
};

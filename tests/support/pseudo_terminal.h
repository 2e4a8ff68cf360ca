// A pseudo-terminal standing in for a receiver's serial port: the code under test opens
// the slave side by name, the test writes into the master side as a receiver would.
// Link with `util`.
#pragma once

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

class PseudoTerminal {
 public:
  PseudoTerminal() {
    char name[128] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) name_ = name;
  }
  ~PseudoTerminal() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& name() const { return name_; }
  int master() const { return master_; }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<size_t>(n));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string name_;
};

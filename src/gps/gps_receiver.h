// CGpsReceiver: one link to a GPS receiver. A reader thread of its own reads the
// port, cuts the bytes into NMEA sentences and keeps the last fix, which any thread
// may copy at any time. In raw mode it parses nothing and hands every sentence to
// the notify target instead (the options screen's port test).
//
// Lifecycle: created closed; OpenPort starts the reader (running, readerAlive = 1);
// StopReading ends it and closes the port. A receiver is never reopened: its owner
// deletes it and creates a new one. Destroying it stops a running reader first.
// The owner calls OpenPort, StopReading and the destructor from one thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "gps/gps_notify_target.h"
#include "gps/gps_position.h"
#include "gps/nmea_format.h"
#include "platform/serial_port.h"

// After a read that brought nothing, the idle reader waits this long before the next.
inline constexpr int kGpsIdleSleepMs = 100;

class CGpsReceiver {
 public:
  // `notifyWindow` (borrowed, may be null, must outlive the reader) receives the
  // raw-mode sentences with `notifyCommand`.
  CGpsReceiver(GpsNotifyTarget* notifyWindow, int notifyCommand);
  ~CGpsReceiver();
  CGpsReceiver(const CGpsReceiver&) = delete;
  CGpsReceiver& operator=(const CGpsReceiver&) = delete;

  // Opens the port named in the options (cut as DeviceOfPortName says): a serial
  // device set up at `baudRate`, or "gpsd://HOST[:PORT]". True when the port opened
  // and the reader runs; false (readerAlive stays 0) when it cannot be opened or this
  // receiver was opened before. A port that cannot be opened leaves the reason, in the
  // user's words, in errorText.
  bool OpenPort(const char16_t* portName, int baudRate);
  // What to tell the user when the opened port stays silent (NoDataText).
  std::string NoDataText() const;
  // Runs the reader on a port opened elsewhere; the receiver owns it from now on.
  bool StartReading(std::unique_ptr<SerialPort> port);
  // Asks the reader to end, waits for it (bounded by the port's read time-out and
  // the idle sleep, a few hundred milliseconds) and closes the port. Safe to call
  // when nothing runs.
  void StopReading();

  // A consistent copy of the last fix: never one field from one sentence and another
  // from the next.
  GpsPosition Position() const;
  // Sets the fix directly (a receiver that is never opened carries typed
  // co-ordinates this way).
  void SetPosition(const GpsPosition& position);

  // One complete sentence ("$" through the line feed), exactly as the reader thread
  // handles it: kept as the last sentence, then handed to the notify target (raw
  // mode) or parsed into the fix. The reader calls it on its own thread; without a
  // running reader (mivo-tool nmea) the owner may call it.
  void TakeSentence(std::string_view sentence);

  GpsNotifyTarget* const notifyWindow;
  const int notifyCommand;
  int rawMode = 0;                  // set before OpenPort; the reader only reads it
  std::atomic<int> running{0};      // set by the owner, cleared to ask the reader to stop
  std::atomic<int> readerAlive{0};  // 1 from a successful open until the reader ends
  // Sentences taken that read as NMEA (IsWellFormedNmea): 0 after a while means
  // nothing, or only noise, arrives (no receiver, a wrong speed).
  std::atomic<int> sentencesSeen{0};
  std::string errorText;  // why OpenPort failed; owner's thread only

 private:
  void ReadLoop();

  std::string device_;  // as opened, for NoDataText
  int baudRate_ = 0;
  std::unique_ptr<SerialPort> port_;  // null while closed; the reader uses it while running
  std::thread reader_;
  char sentence_[kNmeaSentenceBytes + 1] = {};  // the last sentence; reader thread only
  mutable std::mutex positionLock_;
  GpsPosition position_;  // guarded by positionLock_
};

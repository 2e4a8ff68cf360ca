/*
 * Opens a serial or gpsd port, runs a reader thread over it and publishes the fixes it reads.
 * OpenPort chooses the source from the device part of the name and hands the opened port to
 * StartReading, which moves it into port_ and starts ReadLoop. StopReading clears running, joins
 * the thread and only then releases the port, so the port outlives every read. ReadLoop feeds
 * bytes to an NmeaAssembler and passes each completed sentence to TakeSentence. TakeSentence
 * counts the well-formed sentences, then either posts the text (raw mode) or parses it into the
 * fix under positionLock_.
 */
#include "gps/gps_receiver.h"

#include <chrono>
#include <cstring>
#include <string>
#include <system_error>

#include "gps/gps_link_errors.h"
#include "gps/gps_port_name.h"
#include "gps/gpsd_source.h"
#include "gps/nmea_assembler.h"
#include "gps/nmea_parser.h"
#include "platform/wide_text.h"

CGpsReceiver::CGpsReceiver(GpsNotifyTarget* notifyWindow, int notifyCommand)
    : notifyWindow(notifyWindow), notifyCommand(notifyCommand) {}

CGpsReceiver::~CGpsReceiver() { StopReading(); }

bool CGpsReceiver::OpenPort(const char16_t* portName, int baudRate) {
  // A second open, or an open while a reader thread still exists, is refused, so a port is never
  // replaced under a running reader.
  if (port_ || reader_.joinable()) return false;
  errorText.clear();
  device_ = DeviceOfPortName(ToUtf8(View(portName)));
  baudRate_ = baudRate;
  std::unique_ptr<SerialPort> port;
  std::string host;
  int tcpPort = 0;
  // For example, a name ": x" cuts to an empty device and gets its own message instead of an open
  // attempt.
  if (device_.empty()) {
    errorText = gps_link::kNoPortSet;
  } else if (!IsGpsdPortName(device_)) {
    int error = 0;
    port = OpenSerialPort(device_, baudRate, &error);
    if (!port) errorText = CannotOpenText(device_, error);
  } else if (!ParseGpsdPortName(device_, &host, &tcpPort)) {
    errorText = gps_link::kNotAGpsdAddress + device_;
  } else {
    port = OpenGpsdPort(device_);
    if (!port) errorText = NoGpsdText(host, tcpPort);
  }
  if (!port) return false;
  return StartReading(std::move(port));
}

std::string CGpsReceiver::NoDataText() const { return ::NoDataText(device_, baudRate_); }

bool CGpsReceiver::StartReading(std::unique_ptr<SerialPort> port) {
  if (!port || port_ || reader_.joinable()) return false;
  port_ = std::move(port);
  // Both flags are set before the thread exists, so the loop test holds on its first pass and
  // readerAlive is already 1 when OpenPort returns.
  running = 1;
  readerAlive = 1;
  try {
    reader_ = std::thread(&CGpsReceiver::ReadLoop, this);
  } catch (const std::system_error&) {
    // Thread creation failed: the flags are cleared and the port is closed, so the receiver is
    // left closed with no reader.
    running = 0;
    readerAlive = 0;
    port_.reset();
    return false;
  }
  return true;
}

void CGpsReceiver::StopReading() {
  // Clearing running lets ReadLoop leave at its next loop test; the port is released only after
  // the join, because the reader uses it until then.
  running = 0;
  if (reader_.joinable()) reader_.join();
  readerAlive = 0;
  port_.reset();
}

GpsPosition CGpsReceiver::Position() const {
  std::lock_guard<std::mutex> hold(positionLock_);
  return position_;
}

void CGpsReceiver::SetPosition(const GpsPosition& position) {
  std::lock_guard<std::mutex> hold(positionLock_);
  position_ = position;
}

void CGpsReceiver::TakeSentence(std::string_view sentence) {
  // Clamping keeps both the copy and the terminator written at sentence_[length] inside the
  // kNmeaSentenceBytes + 1 buffer; longer input from a direct caller is cut.
  size_t length = sentence.size() < kNmeaSentenceBytes ? sentence.size() : kNmeaSentenceBytes;
  std::memcpy(sentence_, sentence.data(), length);
  sentence_[length] = 0;
  // From here on the sentence is text: a zero byte received inside it ends it.
  std::string_view text(sentence_, std::strlen(sentence_));
  // Counted in both modes, before the raw-mode return.
  if (IsWellFormedNmea(text)) ++sentencesSeen;
  if (rawMode) {
    if (notifyWindow) notifyWindow->PostGpsSentence(notifyCommand, std::string(text));
    return;
  }
  // A failed parse never calls SetPosition, so the published fix stays as it was.
  GpsPosition position;
  if (ParseNmeaSentence(text, &position)) SetPosition(position);
}

void CGpsReceiver::ReadLoop() {
  NmeaAssembler assembler;
  // Bytes are taken one at a time as they came; reading them in small blocks only
  // saves system calls, a block holding nothing but bytes that had already arrived.
  uint8_t block[64];
  int have = 0, next = 0;
  while (running) {
    // Once the block is used up, the next one is read; next goes back to 0 first.
    if (next == have) {
      next = 0;
      have = port_->Read(block, sizeof(block));
      // A zero or negative result counts as silence; have is forced to 0 so the next pass reads
      // again.
      if (have <= 0) {
        have = 0;
        // A quiet port ends a partial sentence; a quiet idle port is slept on.
        bool wasInSentence = assembler.InSentence();
        assembler.Drop();
        // The loop sleeps only when no sentence was in progress; a port that went quiet
        // mid-sentence is read again at once, and running is rechecked either way.
        if (!wasInSentence) std::this_thread::sleep_for(std::chrono::milliseconds(kGpsIdleSleepMs));
        continue;
      }
    }
    std::string_view complete = assembler.Feed(block[next++]);
    if (!complete.empty()) TakeSentence(complete);
  }
  // Cleared only after the loop has seen running cleared.
  readerAlive = 0;
}

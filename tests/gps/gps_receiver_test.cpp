// The receiver link on real file descriptors: a pseudo-terminal stands in for the
// receiver's serial port, a loopback TCP server for gpsd.
#include "gps/gps_receiver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gps/gps_link_errors.h"
#include "gps/gpsd_source.h"
#include "support/pseudo_terminal.h"
#include "platform/wide_text.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kGga[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
constexpr char kRmcSouthWest[] =
    "$GNRMC,081836,A,3751.65,S,14507.36,W,000.0,360.0,130998,011.3,E*62\r\n";
// How long a test waits for something the reader should do at once. Generous, so a
// busy machine does not fail it; the stop bound below is what is measured.
constexpr auto kPatience = 10s;
constexpr auto kStopBound = 500ms;

template <typename Condition>
bool WaitFor(Condition condition) {
  auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return condition();
}

Clock::duration TimeStop(CGpsReceiver* receiver) {
  auto start = Clock::now();
  receiver->StopReading();
  return Clock::now() - start;
}

class RecordingTarget : public GpsNotifyTarget {
 public:
  void PostGpsSentence(int command, std::string sentence) override {
    std::lock_guard<std::mutex> hold(lock_);
    commands_.push_back(command);
    sentences_.push_back(std::move(sentence));
  }
  std::vector<std::string> sentences() const {
    std::lock_guard<std::mutex> hold(lock_);
    return sentences_;
  }
  std::vector<int> commands() const {
    std::lock_guard<std::mutex> hold(lock_);
    return commands_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> sentences_;
  std::vector<int> commands_;
};

bool HasFix(const CGpsReceiver& receiver, int fix) { return receiver.Position().fixQuality == fix; }

TEST(GpsReceiverSerial, PositionFromThePortAndBoundedStop) {
  PseudoTerminal tty;
  ASSERT_FALSE(tty.name().empty());
  CGpsReceiver receiver(nullptr, 4241);
  // Stored as the port list shows it: the description after ": " is cut off.
  std::u16string name = FromUtf8(tty.name() + ": USB GPS receiver");
  ASSERT_TRUE(receiver.OpenPort(name.c_str(), 4800));
  EXPECT_EQ(receiver.readerAlive, 1);
  EXPECT_FALSE(receiver.OpenPort(name.c_str(), 4800)) << "a receiver is never reopened";

  tty.Write("garbage before the first dollar\r\n");
  tty.Write(kGga);
  ASSERT_TRUE(WaitFor([&] { return HasFix(receiver, 1); }));
  GpsPosition position = receiver.Position();
  EXPECT_NEAR(position.latitude, 48.1173, 1e-9);
  EXPECT_NEAR(position.longitude, 11.516666666666667, 1e-9);

  tty.Write(kRmcSouthWest);
  ASSERT_TRUE(WaitFor([&] { return receiver.Position().latitude < 0; }));
  position = receiver.Position();
  EXPECT_NEAR(position.latitude, -(37 + 51.65 / 60), 1e-9);
  EXPECT_NEAR(position.longitude, -(145 + 7.36 / 60), 1e-9);

  EXPECT_LT(TimeStop(&receiver), kStopBound);
  EXPECT_EQ(receiver.readerAlive, 0);
  EXPECT_EQ(receiver.running, 0);
  // The port is closed and its exclusive claim released: it opens again.
  CGpsReceiver next(nullptr, 4241);
  EXPECT_TRUE(next.OpenPort(name.c_str(), 9600));
}

// Bytes trickling in at 4800 baud (480 bytes a second): every read brings a byte or
// two, never a whole sentence, and nothing is lost.
TEST(GpsReceiverSerial, SentenceAtTheBaudRatesPace) {
  PseudoTerminal tty;
  CGpsReceiver receiver(nullptr, 4241);
  std::u16string name = FromUtf8(tty.name());
  ASSERT_TRUE(receiver.OpenPort(name.c_str(), 4800));
  auto perByte = std::chrono::microseconds(1000000 / 480);
  for (const char* p = kGga; *p; ++p) {
    tty.Write(std::string_view(p, 1));
    std::this_thread::sleep_for(perByte);
  }
  EXPECT_TRUE(WaitFor([&] { return HasFix(receiver, 1); }));
}

// Raw mode: every sentence reaches the target as its own copy, in order, with the
// command number; a sentence interrupted by a silence of over 100 ms is dropped;
// nothing is parsed.
TEST(GpsReceiverSerial, RawModeHandsOverEverySentenceInOrder) {
  PseudoTerminal tty;
  RecordingTarget target;
  CGpsReceiver receiver(&target, 4241);
  receiver.rawMode = 1;
  std::u16string name = FromUtf8(tty.name());
  ASSERT_TRUE(receiver.OpenPort(name.c_str(), 38400));

  tty.Write("$GPGGA,123519,4807.0");
  std::this_thread::sleep_for(400ms);  // the receiver goes quiet mid-sentence
  tty.Write("38,N,01131.000,E,1,08\r\n");
  std::vector<std::string> expected;
  std::string burst;
  for (int i = 0; i < 200; ++i) {
    expected.push_back("$GPTXT," + std::to_string(i) + ",x\r\n");
    burst += expected.back();
  }
  burst += kGga;
  expected.push_back(kGga);
  tty.Write(burst);

  ASSERT_TRUE(WaitFor([&] { return target.sentences().size() >= expected.size(); }));
  EXPECT_EQ(target.sentences(), expected);
  EXPECT_EQ(target.commands(), std::vector<int>(expected.size(), 4241));
  EXPECT_EQ(receiver.Position().fixQuality, 0);
  EXPECT_LT(TimeStop(&receiver), kStopBound);
}

// A port pouring out random bytes at full speed: the reader keeps up, still finds a
// sentence after the noise, and stops within the bound while the noise goes on.
TEST(GpsReceiverSerial, BinaryNoiseFlood) {
  PseudoTerminal tty;
  ::fcntl(tty.master(), F_SETFL, ::fcntl(tty.master(), F_GETFL) | O_NONBLOCK);
  CGpsReceiver receiver(nullptr, 4241);
  std::u16string name = FromUtf8(tty.name());
  ASSERT_TRUE(receiver.OpenPort(name.c_str(), 115200));

  std::atomic<bool> flooding{true};
  std::atomic<long long> written{0};
  std::thread noise([&] {
    std::mt19937 random(7);
    char block[4096];
    while (flooding) {
      for (char& c : block) c = static_cast<char>(random());
      ssize_t n = ::write(tty.master(), block, sizeof(block));
      if (n > 0)
        written += n;
      else
        std::this_thread::yield();
    }
  });
  std::this_thread::sleep_for(1500ms);
  flooding = false;
  noise.join();
  EXPECT_GT(written.load(), 100000) << "the flood did not get through";

  // A line end ends whatever the noise left open, then a sentence.
  ::fcntl(tty.master(), F_SETFL, ::fcntl(tty.master(), F_GETFL) & ~O_NONBLOCK);
  tty.Write(std::string(100, '\n') + "$GPGGA,1,4807.038,N,01131.000,E,6,08\r\n");
  EXPECT_TRUE(WaitFor([&] { return HasFix(receiver, 6); }));

  ::fcntl(tty.master(), F_SETFL, ::fcntl(tty.master(), F_GETFL) | O_NONBLOCK);
  flooding = true;
  noise = std::thread([&] {
    std::mt19937 random(11);
    char block[4096];
    while (flooding) {
      for (char& c : block) c = static_cast<char>(random());
      if (::write(tty.master(), block, sizeof(block)) <= 0) std::this_thread::yield();
    }
  });
  std::this_thread::sleep_for(500ms);
  EXPECT_LT(TimeStop(&receiver), kStopBound);
  flooding = false;
  noise.join();
}

TEST(GpsReceiverSerial, PortThatCannotBeOpenedSaysWhy) {
  const struct {
    const char16_t* port;
    const char* why;
  } cases[] = {
      {u"/dev/no-such-gps-port: Missing", "Cannot open /dev/no-such-gps-port: no such device"},
      {u"/", "Cannot open /: not a device"},
      {u"", "No GPS port is set: see GPS, Setup"},
      {u"gpsd://127.0.0.1:99999", "Not a gpsd address: gpsd://127.0.0.1:99999"},
  };
  for (const auto& c : cases) {
    CGpsReceiver receiver(nullptr, 4241);
    EXPECT_FALSE(receiver.OpenPort(c.port, 4800));
    EXPECT_EQ(receiver.readerAlive, 0);
    EXPECT_EQ(receiver.errorText, c.why);
    receiver.StopReading();  // harmless on a closed receiver
  }
}

// Noise at a wrong speed is no receiver; a real sentence is.
TEST(GpsReceiverSerial, CountsOnlyRealSentencesAndNamesTheSilence) {
  PseudoTerminal tty;
  CGpsReceiver receiver(nullptr, 4241);
  std::u16string name = FromUtf8(tty.name());
  ASSERT_TRUE(receiver.OpenPort(name.c_str(), 9600));
  EXPECT_EQ(receiver.NoDataText(), "No data from the receiver at 9600 baud");
  tty.Write("$\x86\xF3x\x19\x80*1\r\n$GPGGA,\xFE\xFF\r\n");
  tty.Write(kGga);
  ASSERT_TRUE(WaitFor([&] { return HasFix(receiver, 1); }));
  EXPECT_EQ(receiver.sentencesSeen, 1);
}

// The device disappears under a running reader (the receiver unplugged): the reader
// keeps pacing itself and still stops within the bound; destroying the receiver
// stops it.
TEST(GpsReceiverSerial, DeviceGoneAndDestroyedWhileRunning) {
  auto tty = std::make_unique<PseudoTerminal>();
  auto receiver = std::make_unique<CGpsReceiver>(nullptr, 4241);
  std::u16string name = FromUtf8(tty->name());
  ASSERT_TRUE(receiver->OpenPort(name.c_str(), 4800));
  tty.reset();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(receiver->readerAlive, 1);
  auto start = Clock::now();
  receiver.reset();
  EXPECT_LT(Clock::now() - start, kStopBound);
}

// A port that fails every read at once (a device that has gone, a closed socket).
class FailingPort : public SerialPort {
 public:
  explicit FailingPort(std::atomic<int>* reads) : reads_(reads) {}
  int Read(uint8_t*, int) override {
    ++*reads_;
    return -1;
  }

 private:
  std::atomic<int>* reads_;
};

TEST(GpsReceiverFakePort, FailingPortIsPacedNotSpun) {
  std::atomic<int> reads{0};
  CGpsReceiver receiver(nullptr, 4241);
  ASSERT_TRUE(receiver.StartReading(std::make_unique<FailingPort>(&reads)));
  EXPECT_FALSE(receiver.StartReading(std::make_unique<FailingPort>(&reads)));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(receiver.readerAlive, 1);
  // One read per idle pause of 100 ms; a reader spinning on the failure would make
  // millions.
  EXPECT_LE(reads.load(), 8);
  EXPECT_GE(reads.load(), 1);
  EXPECT_LT(TimeStop(&receiver), kStopBound);
}

// A stand-in for gpsd on 127.0.0.1: takes the watch request, answers with its JSON
// greeting and then NMEA lines, and keeps the connection open.
class FakeGpsd {
 public:
  explicit FakeGpsd(std::string reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::listen(listener_, 1) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
    server_ = std::thread([this] { Serve(); });
  }
  ~FakeGpsd() {
    done_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    server_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  std::string request() {
    std::lock_guard<std::mutex> hold(lock_);
    return request_;
  }

 private:
  void Serve() {
    int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char c;
    while (request.find('\n') == std::string::npos && ::recv(client, &c, 1, 0) == 1) request += c;
    {
      std::lock_guard<std::mutex> hold(lock_);
      request_ = request;
    }
    ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    while (!done_) std::this_thread::sleep_for(10ms);
    ::close(client);
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> done_{false};
  std::mutex lock_;
  std::string request_;
  std::thread server_;
};

TEST(GpsReceiverGpsd, WatchRequestThenNmeaThroughTheSameParser) {
  FakeGpsd gpsd(
      "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\r\n"
      "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/ttyACM0\"}]}\r\n"
      "{\"class\":\"WATCH\",\"enable\":true,\"json\":false,\"nmea\":true}\r\n"
      "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n" +
      std::string(kRmcSouthWest));
  ASSERT_NE(gpsd.port(), 0);
  CGpsReceiver receiver(nullptr, 4241);
  std::u16string name = FromUtf8("gpsd://127.0.0.1:" + std::to_string(gpsd.port()) + ": gpsd");
  ASSERT_TRUE(receiver.OpenPort(name.c_str(), 4800));
  ASSERT_TRUE(WaitFor([&] { return HasFix(receiver, 1); }));
  EXPECT_NEAR(receiver.Position().latitude, -(37 + 51.65 / 60), 1e-9);
  EXPECT_EQ(gpsd.request(), kGpsdWatchRequest);
  EXPECT_LT(TimeStop(&receiver), kStopBound);
}

TEST(GpsReceiverGpsd, NothingListening) {
  int port;
  {
    FakeGpsd gone("");  // takes a free port and gives it back
    port = gone.port();
  }
  CGpsReceiver receiver(nullptr, 4241);
  std::u16string name = FromUtf8("gpsd://127.0.0.1:" + std::to_string(port));
  EXPECT_FALSE(receiver.OpenPort(name.c_str(), 4800));
  EXPECT_EQ(receiver.readerAlive, 0);
  EXPECT_EQ(receiver.errorText, "No gpsd at 127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(NoDataText("gpsd://", 4800), "No data from gpsd at localhost:2947");
  EXPECT_EQ(NoDataText("gpsd://[::1]:3000", 4800), "No data from gpsd at [::1]:3000");
}

}  // namespace

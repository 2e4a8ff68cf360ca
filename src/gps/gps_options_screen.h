// The GPS Options screen: the receiver's port and speed, and a test that shows every
// sentence the port sends. The options change when a test starts or the screen closes;
// the caller writes them out.
#pragma once

#include "app/screen.h"
#include "gps/gps_notify_target.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct AppState;
struct Options;

inline constexpr char16_t kGpsOptionsTitle[] = u"GPS Options";
inline constexpr char16_t kBaudRateLabel[] = u"Baud Rate";
inline constexpr char16_t kPortLabel[] = u"Port";
inline constexpr char16_t kTestCaption[] = u"Test";
inline constexpr char16_t kStopCaption[] = u"Stop";
inline constexpr char16_t kDefaultsCaption[] = u"Defaults";
inline constexpr int kBaudRates[] = {4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultBaudRate = 4800;
// The screen's own buttons, as commands.
inline constexpr int IDM_GPS_TEST = 4;
inline constexpr int IDM_GPS_DEFAULTS = 3;
// A test that has shown no sentence after this long says so (a receiver talks once a
// second).
inline constexpr int kTestSilenceMs = 3000;

class GpsOptionsScreen : public Screen, public GpsNotifyTarget {
  Q_OBJECT

 public:
  // `ports` fills the port list (ListSerialPorts in use; tests give their own).
  GpsOptionsScreen(Options& options, AppState& state, const std::vector<std::u16string>& ports,
                   QWidget* titleHolder, QWidget* parent);
  ~GpsOptionsScreen() override;

  void Command(int command) override;
  // From the test receiver's reader thread: queued to the screen's thread.
  void PostGpsSentence(int command, std::string sentence) override;

  QComboBox* baudList() const { return baud_; }
  QComboBox* portBox() const { return port_; }
  QPlainTextEdit* sentenceBox() const { return sentences_; }
  QPushButton* testButton() const { return test_; }
  // Why the last test shows nothing: the port did not open, or it stays silent.
  QLabel* problemLabel() const { return problem_; }
  bool testing() const { return testing_; }

 public slots:
  void reject() override;  // the window's own close, as the title-bar OK

 private:
  void StopTest();
  void Test();
  void StoreOptions();
  void ShowSentence(const std::string& sentence);
  void CheckSilence();

  Options& options_;
  AppState& state_;
  QComboBox* baud_;
  QComboBox* port_;
  QPlainTextEdit* sentences_;
  QPushButton* test_;
  QLabel* problem_;
  bool testing_ = false;
  int testRun_ = 0;  // tells a late silence check from the test it was made for
};

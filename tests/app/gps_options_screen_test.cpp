// The GPS Options screen: the options it opens with and stores, and a port test on a
// pseudo-terminal that shows the sentences as they arrive.
#include "gps/gps_options_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/wide_text.h"
#include "screen_colours.h"
#include "support/pseudo_terminal.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/options.h"

namespace {

// Each test builds the screen on the fixture's own Options and AppState, so what the screen stores
// can be read back from options_ and state_. Two ports are listed.
class GpsOptionsScreenTest : public ::testing::Test {
 protected:
  std::unique_ptr<GpsOptionsScreen> Open() {
    return std::make_unique<GpsOptionsScreen>(
        options_, state_, std::vector<std::u16string>{u"/dev/ttyUSB0: GPS Receiver", u"/dev/ttyS1"},
        nullptr, nullptr);
  }
  Options options_;
  AppState state_;
};

TEST_F(GpsOptionsScreenTest, OpensWithTheDefaultsAndStoresWhatIsChosen) {
  // Each case: the baud rate stored before opening, what is done on the screen, the command that
  // leaves it, and the rate and port expected afterwards.
  struct Case {
    int storedRate;
    std::function<void(GpsOptionsScreen&)> act;
    int leaveBy;
    int rate;
    std::string port;
  } cases[] = {
      {0, [](GpsOptionsScreen&) {}, IDM_CANCEL, 4800, "/dev/ttyACM0"},
      {9600,
       [](GpsOptionsScreen& s) {
         // In this case index 3 of the rate list gives 38400, and port index 0 is /dev/ttyS1
         // because the sorted list puts it before /dev/ttyUSB0.
         s.baudList()->setCurrentIndex(3);
         s.portBox()->setCurrentIndex(0);
       },
       IDM_OK, 38400, "/dev/ttyS1"},  // the list is sorted
      {9600,
       [](GpsOptionsScreen& s) {
         s.baudList()->setCurrentIndex(3);
         // After IDM_GPS_DEFAULTS the options hold 4800 and /dev/ttyACM0 even though the screen is
         // then left by Cancel.
         s.Command(IDM_GPS_DEFAULTS);
       },
       IDM_CANCEL, 4800, "/dev/ttyACM0"},
      {1234, [](GpsOptionsScreen& s) { EXPECT_EQ(s.baudList()->currentIndex(), -1); }, IDM_OK,
       4800, "/dev/ttyACM0"},
  };
  // In the last case a stored rate the list lacks, 1234, leaves no rate selected, and OK then
  // stores 4800.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // The options are reset for each case so one case's stored choice does not carry into the
    // next.
    options_ = Options();
    options_.gpsBaudRate = c.storedRate;
    auto screen = Open();
    c.act(*screen);
    screen->Command(c.leaveBy);
    EXPECT_EQ(options_.gpsBaudRate, c.rate);
    EXPECT_EQ(ToUtf8(options_.gpsPortName), c.port);
  }
}

TEST_F(GpsOptionsScreenTest, BoxesAreBlackOnWhite) {
  auto screen = Open();
  screen->resize(480, 640);
  // Text in the sentence box gives it ink to measure.
  screen->sentenceBox()->setPlainText(QStringLiteral("$GPGGA"));
  for (QWidget* box :
       {static_cast<QWidget*>(screen->baudList()), static_cast<QWidget*>(screen->portBox()),
        static_cast<QWidget*>(screen->sentenceBox())}) {
    const InkAndPaper colours = ColoursOf(box, 4, box->width() / 2);
    // A combo box is shaded a little; white, grey and black have no colour of their own.
    const QColor paper = colours.paper, ink = colours.ink;
    // Lightness of at least 240 with no saturation accepts a combo box's slight grey shading but
    // no tint.
    EXPECT_GE(paper.lightness(), 240) << box->metaObject()->className();
    EXPECT_EQ(paper.saturation(), 0) << box->metaObject()->className();
    EXPECT_LE(ink.lightness(), 40) << box->metaObject()->className();
    EXPECT_LE(ink.saturation(), 40) << box->metaObject()->className();
  }
  screen->Command(IDM_CANCEL);
}

TEST_F(GpsOptionsScreenTest, TestShowsEverySentenceUntilStopped) {
  // The screen reads from a pseudo-terminal; bytes written with Write arrive on the port it opens.
  PseudoTerminal port;
  ASSERT_FALSE(port.name().empty());
  auto screen = Open();
  // The whole entry, description after the colon included, is what gets stored when the test
  // starts.
  screen->portBox()->setEditText(QString::fromStdString(port.name() + ": pseudo-terminal"));
  screen->Command(IDM_GPS_TEST);
  ASSERT_TRUE(screen->testing());
  EXPECT_EQ(screen->testButton()->text(), QStringLiteral("Stop"));
  EXPECT_NE(state_.gpsReceiver, nullptr);
  EXPECT_EQ(ToUtf8(options_.gpsPortName), port.name() + ": pseudo-terminal");  // stored on start
  port.Write("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
  port.Write("$GPRMC,caf\xE9*00\r\n");  // code page 1252 bytes are shown as such
  // Waits up to 10 seconds for one line end, which is there once the second sentence arrives; the
  // last line carries no trailing newline.
  QTRY_COMPARE_WITH_TIMEOUT(screen->sentenceBox()->toPlainText().count(u'\n'), 1, 10000);
  EXPECT_EQ(screen->sentenceBox()->toPlainText(),
            QStringLiteral("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
                           "$GPRMC,caf\u00E9*00"));
  // The same command stops a running test: the receiver is released and the button reads Test
  // again.
  screen->Command(IDM_GPS_TEST);  // Stop
  EXPECT_FALSE(screen->testing());
  EXPECT_EQ(state_.gpsReceiver, nullptr);
  EXPECT_EQ(screen->testButton()->text(), QStringLiteral("Test"));
  EXPECT_FALSE(screen->sentenceBox()->toPlainText().isEmpty());  // kept on screen

  // No problem text is shown after a port that opened.
  EXPECT_TRUE(screen->problemLabel()->isHidden());

  // A port that cannot be opened: back to Test at once, no sentences, and why.
  screen->portBox()->setEditText(QStringLiteral("/nonexistent/tty"));
  // A port that cannot be opened leaves no receiver, clears the sentence box and puts the reason
  // in the problem label.
  screen->Command(IDM_GPS_TEST);
  EXPECT_FALSE(screen->testing());
  EXPECT_EQ(screen->testButton()->text(), QStringLiteral("Test"));
  EXPECT_TRUE(screen->sentenceBox()->toPlainText().isEmpty());
  EXPECT_EQ(state_.gpsReceiver, nullptr);
  EXPECT_FALSE(screen->problemLabel()->isHidden());
  EXPECT_EQ(screen->problemLabel()->text(),
            QStringLiteral("Cannot open /nonexistent/tty: no such device"));
}

}  // namespace

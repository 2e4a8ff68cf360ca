// The Options screen stores its ticks however it is left, and the main window writes
// them out; the About screen opens under its title and closes.
#include "app/options_screen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/about_screen.h"
#include "liveinfo/live_info_request.h"
#include "screen_colours.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer_fixture.h"

namespace {

// Each step opens the Options screen again and expects the ticks the previous step set, so every
// way of leaving must have stored them; the first step starts from all-zero options.
TEST_F(MainWindowTest, OptionsTicksShowTheOptionsAndAreStoredHoweverTheScreenIsLeft) {
  Start([](SelectMapScreen& screen) { screen.Command(IDM_CANCEL); });
  // Every option 0: shown, shown, sounds on, no automatic load, no GPS start.
  struct Step {
    // The command that closes the screen; 0 stands for rejecting it, as Escape does.
    int leaveBy;
    std::array<bool, 5> expectTicked;
    std::array<bool, 5> tick;
  } steps[] = {
      {IDM_CANCEL, {true, true, true, false, false}, {true, false, true, true, false}},
      {IDM_OK, {true, false, true, true, false}, {false, true, false, false, true}},
      {0, {false, true, false, false, true}, {false, true, false, false, true}},  // Escape
  };
  // The steps depend on each other in order: reordering them would break the expected ticks.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.leaveBy);
    QString title;
    // Takes the place of running the screen modally; the lambda inspects and changes the boxes,
    // closes the screen and hands back its result.
    window_->runScreen = [&](Screen& screen) {
      auto& options = static_cast<OptionsScreen&>(screen);
      // Read while the screen is open; the window title must return to the main title afterwards.
      title = window_->windowTitle();
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(options.box(i)->isChecked(), step.expectTicked[i]) << i;
        EXPECT_TRUE(options.box(i)->font().bold());
        options.box(i)->setChecked(step.tick[i]);
      }
      if (step.leaveBy != 0) {
        options.Command(step.leaveBy);
      } else {
        options.reject();
      }
      EXPECT_FALSE(options.box(0)->font().bold());  // fonts given back
      return options.result();
    };
    window_->Command(IDM_OPTIONS);
    EXPECT_EQ(title, QStringLiteral("Options"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Mivo"));
    // Read back from the settings file, so the check covers what was written out, not just the
    // options in memory.
    Options stored;  // what the settings file holds now
    LoadOptions(stored);
    // Boxes 0 to 2 store the inverse of their tick (ticked gives 0); boxes 3 and 4 store 1 when
    // ticked.
    EXPECT_EQ(stored.noNavigationWindow, step.tick[0] ? 0 : 1);
    EXPECT_EQ(stored.hideUserLocations, step.tick[1] ? 0 : 1);
    EXPECT_EQ(stored.noSound, step.tick[2] ? 0 : 1);
    EXPECT_EQ(stored.loadLastMap, step.tick[3] ? 1 : 0);
    EXPECT_EQ(stored.autoStartGps, step.tick[4] ? 1 : 0);
  }
}

TEST(OptionsScreenTest, TicksAreWhiteOnTheButtonColour) {
  Options options;
  // Built without a main window; the resize gives the boxes a real size for ColoursOf to sample.
  OptionsScreen screen(options, nullptr, nullptr);
  screen.resize(480, 640);
  for (int i = 0; i < 5; ++i) {
    QCheckBox* box = screen.box(i);
    const InkAndPaper colours = ColoursOf(box, box->height(), box->width());
    EXPECT_EQ(colours.paper, QColor(0, 0, 153)) << i;
    EXPECT_EQ(colours.ink, QColor(Qt::white)) << i;
  }
}

// The cases share the stored setting: the refused second entry leaves the first case's trimmed
// address in place, and the empty entry clears it.
TEST_F(MainWindowTest, OptionsKeepTheLiveInfoServerOnlyWhenItIsAnAddress) {
  Start([](SelectMapScreen& screen) { screen.Command(IDM_CANCEL); });
  const struct {
    const char* typed;
    bool refused;
    const char16_t* stored;
  } cases[] = {
      {" http://127.0.0.1:8080 ", false, u"http://127.0.0.1:8080"},
      {"ftp://elsewhere", true, u"http://127.0.0.1:8080"},  // said, and not kept
      {"", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    window_->runScreen = [&](Screen& screen) {
      auto& options = static_cast<OptionsScreen&>(screen);
      options.serverBox()->setText(QString::fromUtf8(c.typed));
      // The problem label shows only for a refused entry.
      EXPECT_EQ(options.serverProblem()->isHidden(), !c.refused);
      options.Command(IDM_OK);
      return options.result();
    };
    window_->Command(IDM_OPTIONS);
    EXPECT_EQ(LoadLiveInfoSettings().server, c.stored);
  }
}

TEST_F(MainWindowTest, AboutShowsTheVersionUnderItsTitle) {
  Start([](SelectMapScreen& screen) { screen.Command(IDM_CANCEL); });
  QString title, version;
  window_->runScreen = [&](Screen& screen) {
    auto& about = static_cast<AboutScreen&>(screen);
    title = window_->windowTitle();
    version = about.versionLabel()->text();
    about.reject();
    return about.result();
  };
  window_->Command(IDM_ABOUT);
  EXPECT_EQ(title, QStringLiteral("About"));
  // The label's text must end with the build's version macro after "Version ".
  EXPECT_TRUE(version.endsWith(QStringLiteral("Version " MIVO_VERSION))) << version.toStdString();
  EXPECT_FALSE(version.contains(QStringLiteral("Pocket PC")));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Mivo"));
}

}  // namespace

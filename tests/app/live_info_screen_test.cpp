// The Live Info screen fetching from a small server on this machine: the page arrives
// while the screen stays responsive, a map without live information says so and asks
// nothing, Back ends a fetch that hangs, and only web links leave the program.
#include "liveinfo/live_info_screen.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "app/info_pane.h"
#include "app/menu_bar.h"
#include "platform/registry_value.h"
#include "support/http_test_server.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer_fixture.h"

namespace {

// A small reply with status 1, time 08:15 and a description; the tests look for the time and the
// description's text in the screen's page.
const char kReply[] =
    "<live_info version=\"1.0\"><status_code>1</status_code><time>08:15</time>"
    "<html_description><![CDATA[<p>All lines running</p>]]></html_description></live_info>";

class LiveInfoScreenTest : public MainWindowTest {
 protected:
  // Requests to the local server must not go through a system proxy.
  void SetUp() override {
    MainWindowTest::SetUp();
    HttpTestServer::BypassProxies();
  }
  // Writes a map "Town" with the given sections and opens it through the select-map screen, so
  // `sections` decides whether the map offers live information.
  CMap& Open(const std::string& sections) {
    WriteViewerMap(maps_, "a", "town", "Town", sections);
    Start([](SelectMapScreen& screen) { screen.Command(IDM_OK_BUTTON); });
    return *window_->state().currentMap;
  }
  // Lets the event loop run until `done` holds (or, as a guard, a long while).
  static bool Until(const std::function<bool()>& done) {
    // 1500 waits of 10 ms give up to about 15 seconds.
    for (int i = 0; i < 1500 && !done(); ++i) QTest::qWait(10);
    return done();
  }
  static bool Shows(const LiveInfoScreen& screen, const char* text) {
    // Checks the pane's HTML source, not the shown text, so tags can be matched as well.
    return screen.pane()->source().contains(QString::fromUtf8(text));
  }

  HttpTestServer server_;
};

TEST_F(LiveInfoScreenTest, TheCommandOpensTheScreenWhichFetchesAndShowsThePage) {
  Open("<Live Info>\n");
  // The server address is read from the settings store when the command opens the screen.
  WriteTextValue(u"Live Info Server", FromUtf8(server_.address()).c_str());
  server_.SetReply({200, kReply});
  QString title;
  // runScreen takes the place of running the screen: it checks the page while the screen is open,
  // then leaves by Cancel.
  window_->runScreen = [&](Screen& screen) {
    auto& live = static_cast<LiveInfoScreen&>(screen);
    title = window_->windowTitle();
    EXPECT_TRUE(Until([&] { return Shows(live, "All lines running"); }));
    EXPECT_TRUE(Shows(live, "<font color=black><b>08:15</font></b><br><br>"));
    live.Command(IDM_CANCEL);
    return live.result();
  };
  window_->Command(IDM_LIVE_INFO);
  // The window is titled Live Info while the screen runs and gets its map title back afterwards.
  EXPECT_EQ(title, QStringLiteral("Live Info"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Town - Mivo"));
  EXPECT_EQ(window_->state().lastDialogResult, 0);
  // Exactly one request was made, and its target names the map.
  ASSERT_EQ(server_.heads().size(), 1u);
  EXPECT_EQ(HttpTestServer::TargetOf(server_.heads()[0]),
            "/live_info/info.asp?ID=&OS=PPC2&Map=Town&Reg=2");
  // The fetched page is kept as a file beside the map, named after it.
  EXPECT_TRUE(std::filesystem::exists(maps_.File("a/Town Live Info.htm")));
}

TEST_F(LiveInfoScreenTest, AMapWithoutLiveInformationSaysSoAndAsksNothing) {
  CMap& map = Open("");
  // Not offered in the main menu.
  emit window_->mainBar()->mainMenu()->aboutToShow();
  EXPECT_FALSE(window_->mainBar()->liveInfoAction()->isEnabled());
  // The screen is given a server address, so only the map's missing section can keep it from
  // fetching.
  LiveInfoScreen screen(map, {FromUtf8(server_.address()), u""}, window_.get(), window_.get());
  QCoreApplication::processEvents();  // the queued first Refresh
  EXPECT_TRUE(Shows(screen, "<b><font color=red>Sorry - This map does not support this feature"));
  // Refresh starts no fetch either, and the server receives nothing.
  screen.Command(IDM_REFRESH);
  EXPECT_FALSE(screen.fetching());
  EXPECT_TRUE(server_.heads().empty());
}

TEST_F(LiveInfoScreenTest, NoServerSetSaysWhereToSetOne) {
  CMap& map = Open("<Live Info>\n");
  emit window_->mainBar()->mainMenu()->aboutToShow();
  EXPECT_TRUE(window_->mainBar()->liveInfoAction()->isEnabled());
  // No server address is stored in this test, so the screen says where to set one instead of
  // fetching.
  LiveInfoScreen screen(map, LoadLiveInfoSettings(), window_.get(), window_.get());
  QCoreApplication::processEvents();  // the queued first Refresh
  EXPECT_TRUE(Shows(screen, "<b><font color=red>Sorry - No live information server is set. "
                            "Enter its address on the Options screen"));
  EXPECT_FALSE(screen.fetching());
}

TEST_F(LiveInfoScreenTest, BackEndsAFetchThatHangsAndRefreshStartsAfresh) {
  CMap& map = Open("<Live Info>\n");
  // The reply is set so the request is left hanging, as this test needs.
  server_.SetReply({200, "", true});
  LiveInfoScreen screen(map, {FromUtf8(server_.address()), u"Ann"}, window_.get(),
                        window_.get(), LiveInfoTimings{2000, 600000, 60000, false});
  screen.show();
  QCoreApplication::processEvents();
  // The screen starts its first fetch once it is shown and the event loop runs.
  ASSERT_TRUE(server_.WaitForRequests(1));
  EXPECT_TRUE(screen.fetching());
  // Refresh stops the hanging fetch and asks again.
  screen.Command(IDM_REFRESH);
  ASSERT_TRUE(server_.WaitForRequests(2));
  // Cancel stops the fetch and leaves with result 0.
  screen.Command(IDM_CANCEL);
  EXPECT_FALSE(screen.fetching());
  EXPECT_EQ(screen.result(), 0);
  EXPECT_TRUE(Shows(screen, "Please wait . . ."));
  QCoreApplication::processEvents();  // pages queued by the stopped fetch are dropped
  EXPECT_TRUE(Shows(screen, "Please wait . . ."));
}

TEST_F(LiveInfoScreenTest, OnlyWebLinksAreOpenedAndEndTheScreen) {
  CMap& map = Open("");
  LiveInfoScreen screen(map, {FromUtf8(server_.address()), u""}, window_.get(), window_.get());
  QStringList opened;
  // openLink is replaced so targets are recorded instead of opened; returning true reports the
  // opening succeeded.
  screen.openLink = [&](const QString& target) {
    opened << target;
    return true;
  };
  screen.show();
  // A file link and a script link are ignored: nothing is opened and the screen stays visible.
  emit screen.pane()->linkTapped(QStringLiteral("file:///etc/passwd"));
  emit screen.pane()->linkTapped(QStringLiteral("javascript:alert(1)"));
  EXPECT_TRUE(screen.isVisible());
  // An https link is passed to openLink and ends the screen with result 0.
  emit screen.pane()->linkTapped(QStringLiteral("https://example.org/news"));
  EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/news")});
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), 0);
}

}  // namespace

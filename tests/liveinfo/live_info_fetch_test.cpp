// A whole fetch against a small server on this machine: the request it sends, the page
// it shows and caches, each failure followed by the cached page, and a cancel that
// leaves the cache alone.
#include "liveinfo/live_info_fetch.h"

#include <filesystem>
#include <mutex>

#include <gtest/gtest.h>

#include "liveinfo/live_info_cache.h"
#include "liveinfo/live_info_request.h"
#include "platform/wide_text.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"

namespace {

// A version 1.0 reply with status code 1 and one item. The reader turns its time and description
// into kGoodPage, which is also the text the cache should hold after a good fetch.
const std::string kGoodReply =
    "<?xml version=\"1.0\"?><live_info version=\"1.0\"><status_code>1</status_code>"
    "<item><time>12:05</time><html_description><![CDATA[<p>Line 2 delayed</p>]]>"
    "</html_description></item></live_info>";
const std::string kGoodPage = "<font color=black><b>12:05</font></b><br><br><p>Line 2 delayed</p>";
// Every case below shows this page and kConnected first, even the fetch to a refused port, so both
// are shown before the outcome of the connection is known.
const std::string kConnecting = "<b><font color=black>Connecting, please wait . . .</font>";
const std::string kConnected = "<b><font color=black>Connected . . .</font>";
const std::string kServerFailed = "<b><font color=red>Error - Server failed to respond</font>";
// Saved before each failure case, so the page shown after the error can only have come from the
// cache and not from the reply.
const std::string kCachedPage = "<p>Cached</p>";
// A reply that stops here is a whole reply with no items yet: an empty page.
const size_t kBeforeTheItem = kGoodReply.find("<item>");

class LiveInfoFetchTest : public ::testing::Test {
 protected:
  void SetUp() override { HttpTestServer::BypassProxies(); }

  // Uses the identification "Ann Lee" and the product code "Metro", whose encoded forms the first
  // test expects in the query. The cache path is built in the temp dir, where CachePath() names
  // the same file, so the tests read back what the fetch wrote.
  LiveInfoJob Job(const std::string& server) {
    LiveInfoJob job;
    job.address = BuildLiveInfoAddress(FromUtf8(server), u"Ann Lee", u"Metro");
    job.cachePath = LiveInfoCachePath(FromUtf8(dir_.path() + "/"), u"Metro");
    return job;
  }
  // Runs one fetch to its end; the pages it showed, each as one text.
  std::vector<std::string> Fetch(const std::string& server) {
    // Wait blocks until the fetch ends, so by the time pages() is read, every page the recorder
    // will get has been recorded.
    fetch_.Start(Job(server), Recorder());
    fetch_.Wait();
    EXPECT_FALSE(fetch_.running());
    return pages();
  }
  LiveInfoShow Recorder() {
    // Joins the pieces into one text, so a page handed over in several pieces (such as a failure
    // page's prefix, text and suffix) compares as one string. mutex_ guards pages_ both here and
    // in pages().
    return [this](const std::vector<std::u16string>& pieces) {
      std::u16string page;
      for (const std::u16string& piece : pieces) page += piece;
      std::lock_guard lock(mutex_);
      pages_.push_back(ToUtf8(page));
    };
  }
  std::vector<std::string> pages() {
    std::lock_guard lock(mutex_);
    return pages_;
  }
  std::string CachePath() { return dir_.File("Metro Live Info.htm"); }

  TempDir dir_;
  HttpTestServer server_;
  // Used only by Fetch(); the tests that need other timings build their own LiveInfoFetch.
  LiveInfoFetch fetch_{LiveInfoTimings{2000, 2000, 10000, false}};
  std::mutex mutex_;
  std::vector<std::string> pages_;
};

TEST_F(LiveInfoFetchTest, SendsTheGetShowsThePageAndCachesIt) {
  server_.SetReply({200, kGoodReply});
  EXPECT_EQ(Fetch(server_.address()),
            (std::vector<std::string>{kConnecting, kConnected, kGoodPage}));
  // A fetch makes exactly one request. Its target carries each identification character
  // percent-encoded, and the head must be a GET with this User-Agent line.
  ASSERT_EQ(server_.heads().size(), 1u);
  const std::string head = server_.heads()[0];
  EXPECT_EQ(HttpTestServer::TargetOf(head),
            "/live_info/info.asp?ID=%41%6E%6E%20%4C%65%65&OS=PPC2&Map=Metro&Reg=2");
  EXPECT_EQ(head.substr(0, 4), "GET ");
  EXPECT_NE(head.find("User-Agent: Mivo\r\n"), std::string::npos);
  std::u16string cached;
  ASSERT_TRUE(LoadLiveInfoCache(CachePath(), &cached));
  EXPECT_EQ(ToUtf8(cached), kGoodPage);
}

TEST_F(LiveInfoFetchTest, EveryFailureShowsItsErrorThenTheCachedPage) {
  // The slow and cut cases send the good reply only up to kBeforeTheItem, which on its own would
  // read as an empty page. They differ only in the Reply's third field, and each must give its own
  // error instead of that page.
  struct Case {
    const char* name;
    HttpTestServer::Reply reply;
    bool refused;  // to a port where nothing listens
    std::string error;
  } cases[] = {
      {"error status", {500, kGoodReply}, false, kServerFailed},
      {"refused", {}, true, kServerFailed},
      {"no answer in time", {200, "", true}, false, kServerFailed},
      {"empty reply", {200, ""}, false, "<b><font color=red>Error - No data received.</font>"},
      {"wrong version", {200, "<live_info version=\"1.1\"><status_code>1</status_code>"}, false,
       "<b><font color=red>Error - Incorrect version.</font>"},
      {"server's own failure",
       {200, "<live_info version=\"1.0\"><status_code>0</status_code><status_text><![CDATA["
             "Maintenance]]></status_text>"},
       false, "<b><font color=red>Error - Maintenance</font>"},
      {"slow reply", {200, kGoodReply, true, kBeforeTheItem}, false,
       "<b><font color=red>Error - The reply did not arrive in time.</font>"},
      {"cut reply", {200, kGoodReply, false, kBeforeTheItem}, false,
       "<b><font color=red>Error - The reply was cut off.</font>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveLiveInfoCache(CachePath(), FromUtf8(kCachedPage)));
    server_.SetReply(c.reply);
    // No fetch is running at this point, so the pages are cleared without the lock; each case then
    // checks only its own pages.
    pages_.clear();
    // ClosedPort gives a port with nothing listening. The expected error is the same as for a 500
    // status, so a refused connection and an error status look alike on screen.
    const std::string server =
        c.refused ? "http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort())
                  : server_.address();
    // A fresh fetch object for each case, so nothing carries over from the previous case. Its
    // second timing is 300 instead of the fixture's 2000.
    LiveInfoFetch fetch(LiveInfoTimings{2000, 300, 10000, false});
    fetch.Start(Job(server), Recorder());
    fetch.Wait();
    // The error page comes third and the cached page last. The cache file itself must still hold
    // kCachedPage afterwards.
    EXPECT_EQ(pages(), (std::vector<std::string>{kConnecting, kConnected, c.error, kCachedPage}));
    std::u16string cached;
    ASSERT_TRUE(LoadLiveInfoCache(CachePath(), &cached));
    EXPECT_EQ(ToUtf8(cached), kCachedPage);  // a failed fetch keeps the old page
  }
}

// With no cache file, a failure ends on its error page with no fourth page, and the failed fetch
// creates no cache file either.
TEST_F(LiveInfoFetchTest, TheFirstFailureLeavesItsErrorOnTheScreen) {
  server_.SetReply({404, "missing"});
  EXPECT_EQ(Fetch(server_.address()),
            (std::vector<std::string>{kConnecting, kConnected, kServerFailed}));
  EXPECT_FALSE(std::filesystem::exists(CachePath()));
}

TEST_F(LiveInfoFetchTest, AStopEndsAWaitingFetchAtOnceAndLeavesTheCacheAlone) {
  ASSERT_TRUE(SaveLiveInfoCache(CachePath(), FromUtf8(kCachedPage)));
  server_.SetReply({200, "", true});
  // Large timings make the fetch wait on the silent server for a long time, so only Stop can end
  // it within the test.
  LiveInfoFetch fetch(LiveInfoTimings{2000, 600000, 60000, false});
  fetch.Start(Job(server_.address()), Recorder());
  // Waiting for the request to arrive makes Stop interrupt a fetch that is waiting for its reply,
  // not one that is still connecting.
  ASSERT_TRUE(server_.WaitForRequests(1));
  EXPECT_TRUE(fetch.running());
  // Stop returns true for a running fetch, and running() is false as soon as it returns. Its only
  // page is the red "Please wait" text.
  EXPECT_TRUE(fetch.Stop(Recorder()));
  EXPECT_FALSE(fetch.running());
  EXPECT_EQ(pages(), (std::vector<std::string>{kConnecting, kConnected,
                                               "<b><font color=red>Please wait . . .</font>"}));
  std::u16string cached;
  ASSERT_TRUE(LoadLiveInfoCache(CachePath(), &cached));
  EXPECT_EQ(ToUtf8(cached), kCachedPage);

  // The next fetch starts afresh and completes.
  server_.SetReply({200, kGoodReply});
  pages_.clear();
  // The same fetch object is reused after the Stop, which shows that a stopped fetch can be
  // started again.
  fetch.Start(Job(server_.address()), Recorder());
  fetch.Wait();
  EXPECT_EQ(pages(), (std::vector<std::string>{kConnecting, kConnected, kGoodPage}));
}

TEST_F(LiveInfoFetchTest, AnOverlongReplyIsCutAndStillRead) {
  std::string reply = kGoodReply;
  // Five MiB of spaces after the complete reply. The test expects exactly three pages and the good
  // page, so whatever part is cut off, the XML before it is still read.
  reply += std::string(5 * 1024 * 1024, ' ');
  server_.SetReply({200, reply});
  // Time enough for the megabytes on a slow or instrumented run: the cut is tested
  // here, not the time limit.
  LiveInfoFetch fetch(LiveInfoTimings{2000, 120000, 10000, false});
  fetch.Start(Job(server_.address()), Recorder());
  fetch.Wait();
  const std::vector<std::string> shown = pages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2], kGoodPage);
}

}  // namespace

// LiveInfoFetch: the one fetch of the live-information page, run on a worker thread.
// The worker shows its progress and every failure as small pages, sends one GET, turns
// the reply into the page, keeps it in the cache file, and shows the cached page when
// the fetch fails. The caller's thread never waits on the network: only Stop waits, for
// the worker to notice the cancel (an aborted transfer ends within a moment).
//
// Pages reach the caller through `show`, called on the worker's thread: the caller
// hands them to its own thread (a window's control is touched there only) and returns
// at once: `show` runs under the record's lock. Once Stop returns, the stopped worker
// calls `show` no more and never touches the cache.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "liveinfo/live_info_texts.h"

struct LiveInfoTimings {
  int connectTimeoutMs = live::kConnectTimeoutMs;    // reaching the server
  int transferTimeoutMs = live::kTransferTimeoutMs;  // the whole exchange
  int stopWaitMs = live::kStopWaitMs;                // Stop's wait before giving up
  bool pauses = true;  // the short pauses that keep each status page readable
};

struct LiveInfoJob {
  std::u16string address;  // BuildLiveInfoAddress
  std::string cachePath;   // LiveInfoCachePath
  // Told (on the worker's thread, as `show`) when the page could not be cached, with
  // the words of SaveFailureText; may be empty.
  std::function<void(const std::string& message)> saveFailed;
};

// One page: BeginPage, one AddHtml per piece, EndPage.
using LiveInfoShow = std::function<void(const std::vector<std::u16string>& pieces)>;

class LiveInfoFetch {
 public:
  explicit LiveInfoFetch(LiveInfoTimings timings = {});
  // Stops a running worker (without pages).
  ~LiveInfoFetch();
  LiveInfoFetch(const LiveInfoFetch&) = delete;
  LiveInfoFetch& operator=(const LiveInfoFetch&) = delete;

  // Starts a worker for the job. A worker still running is stopped first, its pages
  // ("Please wait . . .") going to `show` on this thread.
  void Start(LiveInfoJob job, LiveInfoShow show);

  // Cancels the running worker and waits for it up to stopWaitMs: "Please wait . . ."
  // first, and "Error - Time out." when it had to be given up (it then finishes on its
  // own, unheard). Both pages go to `show` on this thread. True when no worker was left
  // running, false when it was given up.
  bool Stop(const LiveInfoShow& show);

  bool running() const;
  // Waits until the worker ends by itself (tests follow a whole fetch this way).
  void Wait();

  // The record the caller and its worker share; the worker keeps its share after a
  // give-up, so nothing it touches goes away under it.
  struct Shared;

 private:
  LiveInfoTimings timings_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

#include "liveinfo/live_info_fetch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "liveinfo/curl_library.h"
#include "liveinfo/live_info_cache.h"
#include "liveinfo/live_info_reply.h"
#include "platform/wide_text.h"

struct LiveInfoFetch::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<bool> keepGoing{true};  // cleared (under the mutex) to cancel
  bool running = true;                // the worker has not finished
  LiveInfoJob job;
  LiveInfoShow show;
  LiveInfoTimings timings;
};

namespace {

struct Transfer {
  std::string body;
  const std::atomic<bool>* keepGoing = nullptr;
  bool capped = false;  // the reply ran past kReplyByteLimit and was cut there
};

// How the one GET ended.
enum class ReplyEnd {
  kFailed,   // no answer, or not a success status, or nothing arrived
  kWhole,    // the whole reply (or all of it up to the size limit)
  kTooSlow,  // the time limit ended it part way
  kCut,      // the connection broke part way
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  const size_t room = live::kReplyByteLimit - transfer->body.size();
  if (bytes > room) {
    transfer->body.append(data, room);
    transfer->capped = true;
    return 0;  // ends the transfer; what arrived is kept
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Called by the transfer often, also while it waits: a cleared flag aborts it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->keepGoing->load() ? 0 : 1;
}

class EasyHandle {
 public:
  EasyHandle() : curl_(Curl()), handle_(curl_ ? curl_->easyInit() : nullptr) {}
  ~EasyHandle() {
    if (handle_ != nullptr) curl_->easyCleanup(handle_);
  }
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;
  CURL* get() const { return handle_; }
  const CurlLibrary& library() const { return *curl_; }

 private:
  const CurlLibrary* curl_;
  CURL* handle_;
};

class Worker {
 public:
  explicit Worker(std::shared_ptr<LiveInfoFetch::Shared> shared) : s_(std::move(shared)) {}

  void Run() {
    bool pageOk = false;
    std::u16string page;
    FetchPage(&pageOk, &page);
    Finish(pageOk, page);
  }

 private:
  bool KeepGoing() const { return s_->keepGoing.load(); }

  // False when the fetch was cancelled meanwhile.
  bool Pause(int ms) {
    std::unique_lock lock(s_->mutex);
    if (s_->timings.pauses) {
      s_->changed.wait_for(lock, std::chrono::milliseconds(ms),
                           [this] { return !s_->keepGoing.load(); });
    }
    return s_->keepGoing.load();
  }

  // Under the mutex, so that a Stop that has returned hears nothing more.
  void Show(const std::vector<std::u16string>& pieces) {
    std::lock_guard lock(s_->mutex);
    if (s_->keepGoing.load()) s_->show(pieces);
  }
  void Show(const char16_t* text) { Show(std::vector<std::u16string>{text}); }

  void FetchPage(bool* pageOk, std::u16string* page) {
    if (!Pause(live::kStartPauseMs)) return;
    Show(live::kConnecting);
    if (!Pause(live::kConnectingPauseMs)) return;
    // The handheld brought up a data connection here; this system keeps its own network
    // up, so the fetch counts as connected and goes straight to the request.
    EasyHandle easy;
    if (easy.get() == nullptr) {
      Show(live::kFailedToConnect);
      Pause(live::kFailedToConnectPauseMs);
      return;
    }
    if (!KeepGoing()) return;
    Show(live::kConnected);
    if (!Pause(live::kConnectedPauseMs)) return;

    Transfer transfer;
    transfer.keepGoing = &s_->keepGoing;
    const ReplyEnd end = Get(easy, &transfer);
    if (!KeepGoing()) return;
    if (end != ReplyEnd::kWhole) {
      // Part of a reply is no page: it must not take the cached page's place.
      Show(end == ReplyEnd::kTooSlow ? live::kReplyTooSlow
           : end == ReplyEnd::kCut   ? live::kReplyCut
                                     : live::kServerFailed);
      Pause(live::kServerFailedPauseMs);
      return;
    }
    LiveInfoOutcome outcome = ReadLiveInfoReply(DecodeReplyBytes(transfer.body));
    Show(outcome.pieces);
    if (outcome.pageOk) {
      *pageOk = true;
      *page = std::move(outcome.pieces.front());
    } else {
      Pause(outcome.pauseMs);
    }
  }

  // One GET, always from the server.
  ReplyEnd Get(const EasyHandle& easy, Transfer* transfer) {
    CURL* curl = easy.get();
    const CurlLibrary& lib = easy.library();
    const std::string url = ToUtf8(s_->job.address);
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.easySetopt(curl, CURLOPT_USERAGENT, live::kAgentName);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    lib.easySetopt(curl, CURLOPT_FORBID_REUSE, 1L);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(s_->timings.connectTimeoutMs));
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s_->timings.transferTimeoutMs));
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, transfer);
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, transfer);
    const CURLcode result = lib.easyPerform(curl);
    long status = 0;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return ReplyEnd::kFailed;
    if (result == CURLE_OK || transfer->capped) return ReplyEnd::kWhole;
    if (transfer->body.empty()) return ReplyEnd::kFailed;
    return result == CURLE_OPERATION_TIMEDOUT ? ReplyEnd::kTooSlow : ReplyEnd::kCut;
  }

  // Saves a new page, or shows the cached one after a failure; nothing after a cancel.
  void Finish(bool pageOk, const std::u16string& page) {
    std::lock_guard lock(s_->mutex);
    if (s_->keepGoing.load()) {
      std::u16string cached;
      if (pageOk) {
        std::string error;
        if (!SaveLiveInfoCache(s_->job.cachePath, page, &error) && s_->job.saveFailed)
          s_->job.saveFailed(error);
      } else if (LoadLiveInfoCache(s_->job.cachePath, &cached)) {
        s_->show({cached});
      }
    }
    s_->running = false;
    s_->changed.notify_all();
  }

  std::shared_ptr<LiveInfoFetch::Shared> s_;
};

}  // namespace

LiveInfoFetch::LiveInfoFetch(LiveInfoTimings timings) : timings_(timings) {}

LiveInfoFetch::~LiveInfoFetch() {
  Stop([](const std::vector<std::u16string>&) {});
}

void LiveInfoFetch::Start(LiveInfoJob job, LiveInfoShow show) {
  Stop(show);
  shared_ = std::make_shared<Shared>();
  shared_->job = std::move(job);
  shared_->show = std::move(show);
  shared_->timings = timings_;
  thread_ = std::thread([shared = shared_] { Worker(shared).Run(); });
}

bool LiveInfoFetch::Stop(const LiveInfoShow& show) {
  if (shared_ == nullptr) return true;
  std::unique_lock lock(shared_->mutex);
  if (!shared_->running) {
    lock.unlock();
    if (thread_.joinable()) thread_.join();
    shared_.reset();
    return true;
  }
  lock.unlock();
  show({live::kPleaseWait});
  lock.lock();
  shared_->keepGoing = false;
  shared_->changed.notify_all();
  const bool ended = shared_->changed.wait_for(lock, std::chrono::milliseconds(timings_.stopWaitMs),
                                               [this] { return !shared_->running; });
  lock.unlock();
  if (ended) {
    if (thread_.joinable()) thread_.join();
  } else {
    // Given up: it owns its share of the record and can no longer show or save.
    thread_.detach();
    show({live::kTimeOut});
  }
  shared_.reset();
  return ended;
}

bool LiveInfoFetch::running() const {
  if (shared_ == nullptr) return false;
  std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

void LiveInfoFetch::Wait() {
  if (thread_.joinable()) thread_.join();
}

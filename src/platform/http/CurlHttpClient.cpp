#include "platform/http/CurlHttpClient.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/http/internal/CurlTransfer.h"
#include "platform/http/internal/LibCurl.h"

namespace zephyl::http {

using internal::Curl;
using internal::CurlTransfer;
using internal::FinishedTransfer;

namespace {

// A file that cannot be opened would fail every HTTPS transfer later with a vaguer message.
void CheckCaFile(const std::string& caFile) {
    if (caFile.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(caFile, error))
        throw std::invalid_argument("http: CaFile " + caFile + " is not a readable file");
}

}  // namespace

// Owns the multi handle and the transfer thread. Whoever holds multiMutex_ may drive the multi
// handle: Send starts a transfer on the calling thread when the handle is free, so the request is
// on its way before Send returns. Answers are read by the thread alone, which waits for their
// sockets outside the lock: reading a big answer takes milliseconds the main loop must not stand
// still for, and the thread hands each finished one over at once. Send never waits for the lock:
// while the thread is driving transfers (a handshake can take milliseconds), Send leaves its
// transfer to it.
class CurlHttpClient::Worker {
public:
    explicit Worker(CurlHttpClientOptions options) : options_(std::move(options)) {
        multi_ = Curl().multi_init();
        if (multi_ == nullptr) throw std::runtime_error("http: libcurl cannot make a multi handle");
        // TLS sessions are kept across transfers, so a new connection to a server spoken to
        // before resumes its session instead of a full handshake. Only ever used under
        // multiMutex_, so it needs no locks of its own.
        share_ = Curl().share_init();
        if (share_ != nullptr)
            Curl().share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_ < 0) {
            Curl().multi_cleanup(multi_);
            throw std::runtime_error("http: cannot make the transfer thread's wake-up");
        }
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        stopping_ = true;
        Wake();
        thread_.join();
        for (auto& [easy, transfer] : running_) Curl().multi_remove_handle(multi_, easy);
        running_.clear();
        waiting_.clear();
        Curl().multi_cleanup(multi_);
        if (share_ != nullptr) Curl().share_cleanup(share_);
        ::close(wake_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Set-up errors reach the caller of Send, before anything is started.
    void Submit(Request request, Completion onComplete) {
        std::unique_ptr<CurlTransfer> transfer =
            CurlTransfer::Create(std::move(request), std::move(onComplete), options_);
        if (const std::unique_lock lock(multiMutex_, std::try_to_lock); lock.owns_lock()) {
            Start(std::move(transfer));
            Perform();
        } else {
            const std::lock_guard waiting(waitingMutex_);
            waiting_.push_back(std::move(transfer));
        }
        Wake();  // the thread waits for the new transfer's socket (or starts it) from now on
    }

    std::size_t FinishedCount() {
        std::lock_guard lock(finishedMutex_);
        return finished_.size();
    }

    bool WaitForFinished(std::chrono::milliseconds longest) {
        std::unique_lock lock(finishedMutex_);
        return finishedChanged_.wait_for(lock, longest, [this] { return !finished_.empty(); });
    }

    FinishedTransfer TakeOldestFinished() {
        std::lock_guard lock(finishedMutex_);
        FinishedTransfer oldest = std::move(finished_.front());
        finished_.pop_front();
        return oldest;
    }

private:
    void Run() {
        std::vector<pollfd> waitFor;
        while (!stopping_) {
            const int timeoutMs = CollectSockets(waitFor);
            ::poll(waitFor.data(), waitFor.size(), timeoutMs);
            if (waitFor.front().revents != 0) DrainWake();
            std::lock_guard lock(multiMutex_);
            StartWaiting();
            if (!running_.empty()) Perform();
        }
    }

    // Under multiMutex_.
    void Start(std::unique_ptr<CurlTransfer> transfer) {
        CURL* easy = transfer->Handle();
        if (share_ != nullptr) Curl().easy_setopt(easy, CURLOPT_SHARE, share_);
        if (Curl().multi_add_handle(multi_, easy) == CURLM_OK)
            running_.emplace(easy, std::move(transfer));
        else
            Complete(transfer->Finish(CURLE_FAILED_INIT));
    }

    // Under multiMutex_: the transfers Send left to the thread.
    void StartWaiting() {
        std::vector<std::unique_ptr<CurlTransfer>> waiting;
        {
            const std::lock_guard lock(waitingMutex_);
            waiting.swap(waiting_);
        }
        for (auto& transfer : waiting) Start(std::move(transfer));
    }

    // The wake-up first, then the sockets libcurl waits on; returns how long to wait: until
    // libcurl's next timer (time-outs, the stall rule), for ever while nothing runs.
    int CollectSockets(std::vector<pollfd>& waitFor) {
        waitFor.assign(1, pollfd{wake_, POLLIN, 0});
        std::lock_guard lock(multiMutex_);
        if (running_.empty()) return -1;
        fd_set read, write, error;
        FD_ZERO(&read);
        FD_ZERO(&write);
        FD_ZERO(&error);
        int highest = -1;
        Curl().multi_fdset(multi_, &read, &write, &error, &highest);
        for (int fd = 0; fd <= highest; ++fd) {
            const short events = static_cast<short>((FD_ISSET(fd, &read) ? POLLIN : 0) |
                                                    (FD_ISSET(fd, &write) ? POLLOUT : 0));
            if (events != 0) waitFor.push_back(pollfd{fd, events, 0});
        }
        long timeoutMs = -1;
        Curl().multi_timeout(multi_, &timeoutMs);
        // Sockets libcurl cannot name (a resolver still at work) are polled for instead.
        const long longest = highest < 0 ? kUnnamedSocketPollMs : kLongestWaitMs;
        return static_cast<int>(timeoutMs < 0 ? longest : std::min(timeoutMs, longest));
    }

    // Under multiMutex_.
    void Perform() {
        int running = 0;
        Curl().multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = Curl().multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = running_.find(easy);
            if (found == running_.end()) continue;
            Curl().multi_remove_handle(multi_, easy);
            Complete(found->second->Finish(result));
            running_.erase(found);
        }
    }

    void Complete(FinishedTransfer finished) {
        {
            std::lock_guard lock(finishedMutex_);
            finished_.push_back(std::move(finished));
        }
        finishedChanged_.notify_all();
    }

    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }

    void DrainWake() {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
    }

    static constexpr long kLongestWaitMs = 1000;
    static constexpr long kUnnamedSocketPollMs = 10;

    const CurlHttpClientOptions options_;
    std::mutex multiMutex_;
    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> running_;
    std::mutex waitingMutex_;
    std::vector<std::unique_ptr<CurlTransfer>> waiting_;

    std::mutex finishedMutex_;
    std::condition_variable finishedChanged_;
    std::deque<FinishedTransfer> finished_;

    int wake_ = -1;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

CurlHttpClient::CurlHttpClient(CurlHttpClientOptions options) {
    CheckCaFile(options.caFile);
    worker_ = std::make_unique<Worker>(std::move(options));
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Send(Request request, Completion onComplete) {
    worker_->Submit(std::move(request), std::move(onComplete));
    ++inFlight_;
}

std::size_t CurlHttpClient::InFlight() const { return inFlight_; }

bool CurlHttpClient::WaitForAnswer(std::chrono::milliseconds longest) {
    return worker_->WaitForFinished(longest);
}

void CurlHttpClient::Pump() {
    // Only those finished when the pump began, so a burst of answers cannot keep it going.
    for (std::size_t due = worker_->FinishedCount(); due > 0; --due) {
        FinishedTransfer finished = worker_->TakeOldestFinished();
        --inFlight_;
        if (finished.completion) finished.completion(std::move(finished.response));
    }
}

}  // namespace zephyl::http

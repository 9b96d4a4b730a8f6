#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <deque>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/http/internal/CurlTransfer.h"

namespace zephyl::http {

using internal::CurlTransfer;
using internal::FinishedTransfer;

namespace {

// libcurl's global set-up must happen once before any handle exists. It is never undone: other
// clients may still be alive, and the process end releases it anyway.
void InitialiseLibcurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("http: libcurl cannot start");
    });
}

// A file that cannot be opened would fail every HTTPS transfer later with a vaguer message.
void CheckCaFile(const std::string& caFile) {
    if (caFile.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(caFile, error))
        throw std::invalid_argument("http: CaFile " + caFile + " is not a readable file");
}

}  // namespace

// Owns the multi handle and the transfer thread. The thread alone touches the multi handle and
// the running transfers; the main thread only reaches the two queues, under the mutex.
class CurlHttpClient::Worker {
public:
    explicit Worker(CurlHttpClientOptions options) : options_(std::move(options)) {
        multi_ = curl_multi_init();
        if (multi_ == nullptr) throw std::runtime_error("http: libcurl cannot make a multi handle");
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_, easy);
        running_.clear();
        curl_multi_cleanup(multi_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Set-up errors reach the caller of Send, before anything is queued.
    void Submit(Request request, Completion onComplete) {
        std::unique_ptr<CurlTransfer> transfer =
            CurlTransfer::Create(std::move(request), std::move(onComplete), options_);
        {
            std::lock_guard lock(mutex_);
            submitted_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

    std::size_t FinishedCount() {
        std::lock_guard lock(mutex_);
        return finished_.size();
    }

    FinishedTransfer TakeOldestFinished() {
        std::lock_guard lock(mutex_);
        FinishedTransfer oldest = std::move(finished_.front());
        finished_.pop_front();
        return oldest;
    }

private:
    void Run() {
        while (StartSubmitted()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            // Woken by curl_multi_wakeup when a request arrives or the client stops; libcurl
            // shortens the wait to its own next timer (time-outs, the stall rule).
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // Returns false once the client is stopping.
    bool StartSubmitted() {
        std::deque<std::unique_ptr<CurlTransfer>> taken;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
            taken.swap(submitted_);
        }
        for (std::unique_ptr<CurlTransfer>& transfer : taken) {
            CURL* easy = transfer->Handle();
            if (curl_multi_add_handle(multi_, easy) == CURLM_OK) {
                running_.emplace(easy, std::move(transfer));
            } else {
                Complete(transfer->Finish(CURLE_FAILED_INIT));
            }
        }
        return true;
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = running_.find(easy);
            if (found == running_.end()) continue;
            curl_multi_remove_handle(multi_, easy);
            Complete(found->second->Finish(result));
            running_.erase(found);
        }
    }

    void Complete(FinishedTransfer finished) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(finished));
    }

    const CurlHttpClientOptions options_;
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> running_;

    std::mutex mutex_;
    bool stopping_ = false;
    std::deque<std::unique_ptr<CurlTransfer>> submitted_;
    std::deque<FinishedTransfer> finished_;

    std::thread thread_;
};

CurlHttpClient::CurlHttpClient(CurlHttpClientOptions options) {
    InitialiseLibcurlOnce();
    CheckCaFile(options.caFile);
    worker_ = std::make_unique<Worker>(std::move(options));
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Send(Request request, Completion onComplete) {
    worker_->Submit(std::move(request), std::move(onComplete));
    ++inFlight_;
}

std::size_t CurlHttpClient::InFlight() const { return inFlight_; }

void CurlHttpClient::Pump() {
    // Only those finished when the pump began, so a burst of answers cannot keep it going.
    for (std::size_t due = worker_->FinishedCount(); due > 0; --due) {
        FinishedTransfer finished = worker_->TakeOldestFinished();
        --inFlight_;
        if (finished.completion) finished.completion(std::move(finished.response));
    }
}

}  // namespace zephyl::http

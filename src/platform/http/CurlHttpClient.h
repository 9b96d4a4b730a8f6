#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"

namespace zephyl::http {

struct CurlHttpClientOptions {
    // A PEM file of extra trusted certificates (a development server's own), trusted beside the
    // system's store. Empty: the system's store alone. Verification is never switched off.
    std::string caFile;
    // A transfer that receives or sends nothing for this long ends as a transport failure, so no
    // request can stay pending for ever when a peer stops answering mid-exchange.
    long stallSeconds = 30;
    // However the bytes come, a transfer ends as a transport failure once it has taken this
    // long, or once the answer's body grows past this size, so a trickling or endless answer
    // cannot hold a request or the memory for ever.
    long deadlineSeconds = 60;
    std::size_t maxAnswerBytes = 8u << 20;
};

// An HttpClient over the libcurl multi interface. One multi handle lives as long as the client, so
// connections to a host are kept and reused. Send starts the transfer at once on the calling
// thread; one background thread reads the answers, so a big one never holds up the main loop.
// Finished transfers are queued and their completions run on the thread that calls Pump() (the
// main loop), in the order the transfers finished.
//
// Send, Pump and InFlight belong to the main thread. Destroying the client stops and joins the
// transfer thread; requests still pending then are dropped: their completions are destroyed
// without being called, since the app that would receive them is going away.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpClientOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(Request request, Completion onComplete) override;
    std::size_t InFlight() const override;

    // Runs the completions of the transfers that had finished when it was called. A completion
    // that throws leaves the later ones queued for the next call.
    void Pump();
    // Waits until a transfer has finished (its completion waiting for the next Pump) or
    // `longest` has passed, and answers whether one has: a loop that would sleep out its frame
    // wakes for an answer instead.
    bool WaitForAnswer(std::chrono::milliseconds longest);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
    std::size_t inFlight_ = 0;
};

}  // namespace zephyl::http

/*
 * Stands in for the network by queueing each request with its completion until a test picks one by
 * index and answers it. Answer and FailTransport build the two kinds of response, and both end in
 * Complete, which runs the stored completion on the caller's stack. Entries stay in the order of
 * sending, so an index holds until ForgetCompleted closes the gaps.
 */
#include "FakeHttpClient.h"

#include <stdexcept>

namespace zephyl::testing_support {

void FakeHttpClient::Send(http::Request request, Completion onComplete) {
    sent_.push_back({std::move(request), std::move(onComplete), false});
}

std::size_t FakeHttpClient::InFlight() const {
    std::size_t count = 0;
    for (const Sent& s : sent_) count += s.completed ? 0 : 1;
    return count;
}

const http::Request& FakeHttpClient::Last() const {
    if (sent_.empty()) throw std::logic_error("nothing was sent");
    return sent_.back().request;
}

void FakeHttpClient::Answer(std::size_t index, long status, std::string body,
                            std::vector<http::Header> headers) {
    http::Response response;
    response.state = http::Response::State::Completed;
    response.status = status;
    response.body = std::move(body);
    response.headers = std::move(headers);
    Complete(index, std::move(response));
}

void FakeHttpClient::FailTransport(std::size_t index) {
    http::Response response;
    response.state = http::Response::State::TransportFailed;
    response.error = "connection refused";
    Complete(index, std::move(response));
}

void FakeHttpClient::ForgetCompleted() {
    std::erase_if(sent_, [](const Sent& sent) { return sent.completed; });
}

void FakeHttpClient::Complete(std::size_t index, http::Response response) {
    Sent& sent = sent_.at(index);
    if (sent.completed)
        throw std::logic_error("request " + std::to_string(index) + " already completed");
    // Marked before the completion runs, so InFlight called from inside it no longer counts this
    // request.
    sent.completed = true;
    // Let go of it once it has run, as a real client does: what it holds (the caller's exchange)
    // ends with it.
    const Completion completion = std::move(sent.completion);
    sent.completion = nullptr;
    // The completion may call Send, and the push_back there can move the elements of sent_, so
    // `sent` must not be used after this call.
    completion(std::move(response));
}

std::string HeaderOf(const http::Request& request, const std::string& name) {
    for (const http::Header& h : request.headers)
        if (h.name == name) return h.value;
    return "";
}

bool HasHeader(const http::Request& request, const std::string& name) {
    for (const http::Header& h : request.headers)
        if (h.name == name) return true;
    return false;
}

}  // namespace zephyl::testing_support

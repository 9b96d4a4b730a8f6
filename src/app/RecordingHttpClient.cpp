/*
 * Notes each request's address before the request is moved on to the wrapped client.
 */
#include "app/RecordingHttpClient.h"

#include <utility>

namespace zephyl::app {

void RecordingHttpClient::Send(http::Request request, Completion onComplete) {
    sent_.push_back(request.url);
    next_.Send(std::move(request), std::move(onComplete));
}

}  // namespace zephyl::app

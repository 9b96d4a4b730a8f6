/*
 * Answers chosen requests late or wrongly, on demand from a development endpoint. Install wires up
 * three pieces: the endpoint appends faults to a list, a hook before routing takes one by the
 * request's credential, and a handler after routing takes one by the request's body. Take spends
 * one use of the matching fault, and Play then overwrites the response unless the mode is a delay
 * or a cut. The two hooks share state through marker headers on the response, which the second
 * removes. One mutex guards the list and the stop flag.
 */
#include "FaultModes.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "AccountService.h"
#include "DevRoutes.h"
#include "Envelope.h"
#include "Router.h"
#include "Sessions.h"
#include "StateStore.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {
namespace {

using Routing = httplib::Server::HandlerResponse;

// The names a request's "mode" may carry. "off" is not among them, because the endpoint handles it
// before it looks a name up here.
constexpr std::pair<const char*, FaultMode> kModeNames[] = {
    {"delay", FaultMode::Delay},          {"status-500", FaultMode::Status500},
    {"status-204", FaultMode::Status204}, {"not-base64", FaultMode::NotBase64},
    {"truncated", FaultMode::Truncated},  {"drop", FaultMode::Drop},
    {"stall", FaultMode::Stall},          {"endless", FaultMode::Endless},
};

// Set on the answer before routing and taken off after it: the handler in between writes the
// answer that is then cut.
constexpr const char* kTruncateMarker = "X-Zephyl-Fault-Truncate";
// Set on an answer faulted before routing, so that it is not faulted again after it.
constexpr const char* kTakenMarker = "X-Zephyl-Fault-Taken";
// What a dropped or stalled answer promises and never sends.
constexpr std::size_t kPromisedLength = 4096;
// Ten minutes, 600000 ms. The endpoint's refusal text spells this bound out, as it does the one
// for the count, so change them together.
constexpr std::int64_t kMostMilliseconds = 10 * 60 * 1000;
constexpr std::int64_t kMostCount = 1'000'000;

bool PathMatches(const std::string& pattern, const std::string& path) {
    if (pattern.ends_with('*')) return path.starts_with(pattern.substr(0, pattern.size() - 1));
    return path == pattern;
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", "text/plain");
}

// A whole number member within [least, most], or `fallback` when the member is absent.
std::optional<std::int64_t> NumberMember(const json::Json& body, const char* name,
                                         std::int64_t least, std::int64_t most,
                                         std::optional<std::int64_t> fallback) {
    const json::Json* member = json::Member(body, name);
    if (member == nullptr) return fallback;
    if (!member->is_number_integer()) return std::nullopt;
    const std::int64_t value = member->get<std::int64_t>();
    if (value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FaultMode> FaultModeNamed(const std::string& name) {
    for (const auto& [modeName, mode] : kModeNames)
        if (name == modeName) return mode;
    return std::nullopt;
}

bool FaultModeTakesMilliseconds(FaultMode mode) {
    return mode == FaultMode::Delay || mode == FaultMode::Stall;
}

// The fault names a device but the credential names a user, so the two are compared through the
// user the store knows for that device.
bool FaultModes::CredentialBelongs(const httplib::Request& req, const std::string& device) {
    const std::optional<Caller> caller = sessions_.Find(req.get_header_value("Authorization"));
    return caller && store_.KnownUserForDevice(device) == caller->userId;
}

bool FaultModes::BodyBelongs(const httplib::Request& req, const std::string& device) {
    if (req.body.empty()) return false;
    // Opened as RSA only and without a caller key, so a body under a caller's AES key never
    // matches here.
    const std::optional<OpenedBody> opened = envelope_.Open(req.body, true, std::nullopt);
    if (!opened || opened->text.empty()) return false;
    const std::optional<json::Json> body = json::Parse(opened->text);
    return body && DeviceOf(*body) == device;
}

std::optional<FaultModes::Fault> FaultModes::Take(const httplib::Request& req, bool byBody) {
    if (req.path.starts_with("/dev/")) return std::nullopt;
    // Held for the whole search, so two requests cannot both spend a fault's last use. The two
    // Belongs methods run under it and must not call Sleep or Stopping, which lock the same mutex.
    std::lock_guard lock(mutex_);
    for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
        if (!PathMatches(fault->path, req.path)) continue;
        if (!(byBody ? BodyBelongs(req, fault->device) : CredentialBelongs(req, fault->device)))
            continue;
        // Copied first, because the erase below destroys the entry once its last use is spent.
        const Fault taken = *fault;
        if (--fault->remaining == 0) faults_.erase(fault);
        return taken;
    }
    return std::nullopt;
}

void FaultModes::Play(const Fault& fault, httplib::Response& res) {
    if (fault.mode == FaultMode::Delay || fault.mode == FaultMode::Truncated) return;
    // Whatever a handler wrote goes, a credential and a handed-out key too.
    res.body.clear();
    // Headers are erased by name, so the taken marker stays on the response for the handler after
    // routing to find.
    for (const char* header : {"Content-Length", "Content-Type", "Authorization", "x-hlmci"})
        res.headers.erase(header);
    switch (fault.mode) {
        case FaultMode::Status500:
        case FaultMode::Status204:
            res.status = fault.mode == FaultMode::Status500 ? 500 : 204;
            res.set_header("Content-Length", "0");
            return;
        case FaultMode::NotBase64:
            res.status = 200;
            res.set_content("{not Base64, not JSON: %%%}", "text/plain");
            res.set_header("Content-Length", std::to_string(res.body.size()));
            return;
        case FaultMode::Drop:
        case FaultMode::Stall:
            res.status = 200;
            res.set_header("Content-Length", std::to_string(kPromisedLength));
            // The provider returns false without writing a byte, which ends the transfer short of
            // the promised length. Drop gets a wait of 0 and fails at once; a stall sleeps first,
            // and a stop merely shortens that sleep.
            res.set_content_provider(
                kPromisedLength, "text/plain",
                [this, wait = fault.mode == FaultMode::Stall ? fault.milliseconds : 0](
                    std::size_t, std::size_t, httplib::DataSink&) {
                    Sleep(wait);
                    return false;
                });
            return;
        case FaultMode::Endless:
            res.status = 200;
            res.set_chunked_content_provider(
                "text/plain", [this](std::size_t, httplib::DataSink& sink) {
                    static const std::string chunk(64 * 1024, 'A');
                    // Ends once the client stops reading (the write fails) or the server stops.
                    return !Stopping() && sink.write(chunk.data(), chunk.size());
                });
            return;
        // Both modes returned at the top; they are listed so that the switch names every mode.
        case FaultMode::Delay:
        case FaultMode::Truncated:
            break;
    }
}

bool FaultModes::Sleep(std::int64_t milliseconds) {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, so other requests can still take faults meanwhile. wait_for
    // returns the predicate's value, hence the negation: a full wait gives true, a stop gives
    // false, at once if it came earlier.
    return !stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return stopping_; });
}

bool FaultModes::Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void FaultModes::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a thread between testing the flag and starting to wait
        // cannot miss the notification.
        stopping_ = true;
    }
    stopped_.notify_all();
}

void FaultModes::Install(Router& server) {
    // A request whose credential names a faulted device is faulted before it is handled, so the
    // server does nothing of it (a delay or a cut answer excepted). A sign-in names its device
    // only in its body, which is read after this hook: it is handled and then faulted on the way
    // out, as when an answer is lost after the server did the work.
    server.SetBeforeRouting([this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Fault> fault = Take(req, false);
        if (!fault) return Routing::Unhandled;
        // Marks delayed and cut answers as well, since those go on to the normal handler and would
        // otherwise be open to a second fault on the way out.
        res.set_header(kTakenMarker, "1");
        if (fault->mode == FaultMode::Delay) Sleep(fault->milliseconds);
        if (fault->mode == FaultMode::Truncated) res.set_header(kTruncateMarker, "1");
        if (fault->mode == FaultMode::Delay || fault->mode == FaultMode::Truncated)
            return Routing::Unhandled;
        Play(*fault, res);
        // The body was never read: what is left of it on the connection is no next request.
        res.set_header("Connection", "close");
        return Routing::Handled;
    });

    server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        bool cut = false;
        if (res.has_header(kTakenMarker)) {
            cut = res.has_header(kTruncateMarker);
            res.headers.erase(kTakenMarker);
            res.headers.erase(kTruncateMarker);
        } else if (const std::optional<Fault> fault = Take(req, true)) {
            if (fault->mode == FaultMode::Delay) Sleep(fault->milliseconds);
            cut = fault->mode == FaultMode::Truncated;
            if (fault->mode != FaultMode::Delay && !cut) Play(*fault, res);
        }
        if (!cut) return;
        // Halving rounds down: a body of 101 bytes becomes 50. Content-Length is rewritten to
        // match, so the client receives a complete HTTP message with incomplete content rather
        // than a broken transfer.
        res.body.resize(res.body.size() / 2);
        res.headers.erase("Content-Length");
        res.set_header("Content-Length", std::to_string(res.body.size()));
    });

    server.Post("/dev/faults", [this](const httplib::Request& req, httplib::Response& res) {
        if (const std::optional<std::string> refusal = DevRequestRefusal(req))
            return Refuse(res, 403, *refusal);
        const std::string device = req.get_param_value("device");
        const std::optional<json::Json> body = json::Parse(req.body);
        const json::Json* path = body ? json::Member(*body, "path") : nullptr;
        const json::Json* mode = body ? json::Member(*body, "mode") : nullptr;
        if (device.empty()) return Refuse(res, 400, "the query names no device");
        if (!path || !path->is_string() || !path->get<std::string>().starts_with('/'))
            return Refuse(res, 400, "\"path\" is a server path such as \"/applet/api/v1/*\"");
        if (!mode || !mode->is_string()) return Refuse(res, 400, "\"mode\" is missing");
        if (mode->get<std::string>() == "off") {
            std::lock_guard lock(mutex_);
            std::erase_if(faults_, [&](const Fault& f) {
                return f.device == device && f.path == path->get<std::string>();
            });
            res.status = 204;
            return;
        }
        const std::optional<FaultMode> named = FaultModeNamed(mode->get<std::string>());
        if (!named) return Refuse(res, 400, "no fault mode \"" + mode->get<std::string>() + "\"");
        const bool timed = FaultModeTakesMilliseconds(*named);
        // A timed mode without "milliseconds" is refused, as its fallback is empty. Other modes
        // get 0, which passes the check below.
        const std::optional<std::int64_t> milliseconds =
            timed ? NumberMember(*body, "milliseconds", 0, kMostMilliseconds, std::nullopt) : 0;
        if (!milliseconds)
            return Refuse(res, 400, "\"milliseconds\" is a whole number from 0 to 600000");
        if (!timed && json::Member(*body, "milliseconds"))
            return Refuse(res, 400, "only delay and stall take \"milliseconds\"");
        const std::optional<std::int64_t> count = NumberMember(*body, "count", 1, kMostCount, 1);
        if (!count) return Refuse(res, 400, "\"count\" is a whole number from 1 to 1000000");
        std::lock_guard lock(mutex_);
        // Added at the end, and Take searches from the front, so faults on one path play in
        // sequence: a delay with count 2 followed by a drop with count 1 delays two requests and
        // drops the third.
        faults_.push_back({device, path->get<std::string>(), *named, *milliseconds, *count});
        res.status = 204;
    });
}

}  // namespace zephyl::devserver

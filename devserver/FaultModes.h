#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace zephyl::devserver {

class Envelope;
class Router;
class Sessions;
class StateStore;

// How the server misbehaves on a request it was told to fault.
enum class FaultMode {
    Delay,      // waits `milliseconds`, then answers as usual
    Status500,  // HTTP 500, no body
    Status204,  // HTTP 204, no body
    NotBase64,  // HTTP 200 with a body that is neither Base64 nor JSON
    Truncated,  // the usual answer, status and headers, but only the first half of its body
    Drop,       // the status line and headers promise a body, then the connection is closed
    Stall,      // the status line and headers, then nothing for `milliseconds`, then a close
    Endless,    // HTTP 200 with a chunked body that never ends while the client reads
};

// The mode a name stands for ("delay", "status-500", "status-204", "not-base64", "truncated",
// "drop", "stall", "endless"); none for another name.
std::optional<FaultMode> FaultModeNamed(const std::string& name);
// Whether the mode takes a duration in milliseconds.
bool FaultModeTakesMilliseconds(FaultMode mode);

// Faults the development server plays on the app's requests, so that flows can see how the app
// lives with a failing network or server. Each fault names a device (its android_id or gaid, as
// the development endpoints do), a server path (exact, or every path it begins when it ends in
// '*'), a mode and how many of the matching requests it still takes. A request belongs to a
// device when its credential names the device's user (then it is faulted before the server
// handles it) or its sign-in body names the device (then it is handled and its answer faulted),
// so a fault can be set before the device's first sign-in. Of several faults that match, the
// oldest takes the request. The development endpoints themselves are never faulted.
//
// Set through a development endpoint, answered to the server's own machine only
// (DevRequestRefusal):
//   POST /dev/faults?device=ID  {"path": "/applet/api/v1/*", "mode": "delay", "milliseconds": 1500,
//                                "count": 2}
//     `milliseconds` only for delay and stall; `count` from 1 (the default) to 1000000. 204, or
//     400 naming what is wrong.
//   DELETE /dev/faults?device=ID  forgets every fault of the device (204).
class FaultModes {
public:
    FaultModes(StateStore& store, Sessions& sessions, const Envelope& envelope)
        : store_(store), sessions_(sessions), envelope_(envelope) {}

    // Puts the routing hooks and the development endpoint on the server.
    void Install(Router& server);
    // Ends every wait a fault is in (a delay, a stall, an endless body), so the server can stop.
    void Stop();

private:
    struct Fault {
        std::string device;
        std::string path;
        FaultMode mode;
        std::int64_t milliseconds;
        std::int64_t remaining;
    };

    // The fault that takes this request, counted as used; none when no fault matches. Before
    // routing a request belongs to a device by its credential, after it by its sign-in body.
    std::optional<Fault> Take(const httplib::Request& req, bool byBody);
    bool CredentialBelongs(const httplib::Request& req, const std::string& device);
    bool BodyBelongs(const httplib::Request& req, const std::string& device);
    // Replaces the answer with the fault's (not for a delay or a cut answer).
    void Play(const Fault& fault, httplib::Response& res);
    // Waits up to `milliseconds` or until Stop; false when stopped.
    bool Sleep(std::int64_t milliseconds);
    bool Stopping();

    StateStore& store_;
    Sessions& sessions_;
    const Envelope& envelope_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<Fault> faults_;
};

}  // namespace zephyl::devserver

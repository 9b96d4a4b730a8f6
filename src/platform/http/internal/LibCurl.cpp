/*
 * Binds libcurl at run time and serves its functions from one table shared by the whole process.
 * The first call to Curl() runs Open, which loads the library, fills the table entry by entry
 * through Find and starts libcurl before the table is handed out. Later calls only return that
 * table.
 */
#include "platform/http/internal/LibCurl.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace zephyl::http::internal {
namespace {

// The name carries the ABI number, so it is found even where the unversioned development link is
// not installed.
constexpr const char* kLibrary = "libcurl.so.4";

// Function is deduced from the table member, whose type comes from curl.h. dlsym matches by name
// alone, so a name paired with the wrong member may still compile and then call through the wrong
// signature.
template <typename Function>
void Find(void* library, const char* name, Function& function) {
    void* found = dlsym(library, name);
    if (found == nullptr)
        throw std::runtime_error(std::string("http: ") + kLibrary + " has no " + name);
    function = reinterpret_cast<Function>(found);
}

LibCurl Open() {
    // RTLD_NOW makes unresolved functions fail here instead of in mid-transfer; RTLD_LOCAL keeps
    // libcurl's symbols from satisfying libraries loaded later.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error(std::string("http: cannot open ") + kLibrary + ": " + dlerror());
    LibCurl curl{};
    Find(library, "curl_easy_init", curl.easy_init);
    Find(library, "curl_easy_cleanup", curl.easy_cleanup);
    Find(library, "curl_easy_setopt", curl.easy_setopt);
    Find(library, "curl_easy_getinfo", curl.easy_getinfo);
    Find(library, "curl_easy_strerror", curl.easy_strerror);
    Find(library, "curl_slist_append", curl.slist_append);
    Find(library, "curl_slist_free_all", curl.slist_free_all);
    Find(library, "curl_multi_init", curl.multi_init);
    Find(library, "curl_multi_cleanup", curl.multi_cleanup);
    Find(library, "curl_multi_add_handle", curl.multi_add_handle);
    Find(library, "curl_multi_remove_handle", curl.multi_remove_handle);
    Find(library, "curl_multi_perform", curl.multi_perform);
    Find(library, "curl_multi_info_read", curl.multi_info_read);
    Find(library, "curl_multi_fdset", curl.multi_fdset);
    Find(library, "curl_multi_timeout", curl.multi_timeout);
    Find(library, "curl_share_init", curl.share_init);
    Find(library, "curl_share_setopt", curl.share_setopt);
    Find(library, "curl_share_cleanup", curl.share_cleanup);
    Find(library, "curl_url", curl.url);
    Find(library, "curl_url_set", curl.url_set);
    Find(library, "curl_url_get", curl.url_get);
    Find(library, "curl_url_cleanup", curl.url_cleanup);
    Find(library, "curl_free", curl.free);
    // Once, before any handle exists: other users of the library may still be alive at the end,
    // and the process's end releases it anyway.
    decltype(&curl_global_init) globalInit = nullptr;
    Find(library, "curl_global_init", globalInit);
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("http: libcurl cannot start");
    return curl;
}

}  // namespace

// Initialising the local static is thread-safe: threads that arrive during the first call wait for
// Open to end.
const LibCurl& Curl() {
    // A throw leaves it unset, so the next call tries again.
    static const LibCurl curl = Open();
    return curl;
}

}  // namespace zephyl::http::internal

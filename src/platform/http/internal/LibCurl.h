#pragma once

#include <curl/curl.h>

namespace zephyl::http::internal {

// libcurl's functions, from the library opened the first time an address is read or a request
// made, not with the process: libcurl brings some thirty libraries (TLS, Kerberos, LDAP, SSH and
// more) whose loading would otherwise stand in the way of the first frame. Opening it also does
// libcurl's global set-up, once; neither is ever undone.
struct LibCurl {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_fdset) multi_fdset;
    decltype(&curl_multi_timeout) multi_timeout;
    decltype(&curl_share_init) share_init;
    decltype(&curl_share_setopt) share_setopt;
    decltype(&curl_share_cleanup) share_cleanup;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;
};

// Throws std::runtime_error ("http: ...") when libcurl cannot be opened, lacks one of the
// functions or cannot start; the next call tries again.
const LibCurl& Curl();

}  // namespace zephyl::http::internal

#pragma once

#include <curl/curl.h>

#include <future>
#include <mutex>
#include <string>

// The libcurl functions the REST session calls, as found in a library opened at run time.
// Linking libcurl would make the dynamic loader map and relocate it and its many dependencies
// (TLS, Kerberos, LDAP, SSH libraries) before main(), delaying the first frame; the client
// needs none of it until its first server call. Nor is it opened in the background while the
// window is being built: while a library is being opened, no thread of the process can start,
// and painting the first frame starts some.
struct TCurlLibrary {
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_strerror) MultiStrerror = nullptr;
};

// Opens one shared library as libcurl, once: its functions are looked up and libcurl's global
// set-up is run. A library that is loaded stays loaded for the life of the process.
class TCurlLoader {
public:
    explicit TCurlLoader(std::string ASoname);
    TCurlLoader(const TCurlLoader&) = delete;
    TCurlLoader& operator=(const TCurlLoader&) = delete;

    // The loaded library, loaded on this thread by the first caller; callers meanwhile wait for
    // it. A load that failed (no such library, a function missing, the global set-up failing)
    // raises ERESTException naming the library, on this call and every later one.
    const TCurlLibrary& Library();

private:
    const std::string FSoname;
    std::once_flag FBegun;
    std::shared_future<TCurlLibrary> FLoad;
};

// The process's libcurl, libcurl.so.4.
TCurlLoader& ProcessCurl();

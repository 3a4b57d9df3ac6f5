#pragma once

#include <curl/curl.h>

#include <stdexcept>
#include <string>

// The least a client can do to fetch a server method's reply: one reused libcurl handle sending
// the headers the REST client sends, collecting the body and nothing more. The yardstick the
// benchmarks hold the client's own work against.
class TBareCurlFetch {
public:
    explicit TBareCurlFetch(const std::string& AUrl)
    {
        FHeaders = curl_slist_append(FHeaders, "Accept: application/JSON");
        FHeaders = curl_slist_append(FHeaders, "If-Modified-Since: Mon, 1 Oct 1990 05:00:00 GMT");
        curl_easy_setopt(FHandle, CURLOPT_URL, AUrl.c_str());
        curl_easy_setopt(FHandle, CURLOPT_HTTPHEADER, FHeaders);
        curl_easy_setopt(FHandle, CURLOPT_PROXY, "");
        curl_easy_setopt(FHandle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(FHandle, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(FHandle, CURLOPT_WRITEDATA, &FBody);
    }
    ~TBareCurlFetch()
    {
        curl_slist_free_all(FHeaders);
        curl_easy_cleanup(FHandle);
    }
    TBareCurlFetch(const TBareCurlFetch&) = delete;
    TBareCurlFetch& operator=(const TBareCurlFetch&) = delete;

    // One GET; the body it brought.
    const std::string& Fetch()
    {
        FBody.clear();
        if (curl_easy_perform(FHandle) != CURLE_OK)
            throw std::runtime_error("bare libcurl call failed");
        return FBody;
    }

private:
    static size_t Collect(char* AData, size_t ASize, size_t ACount, void* AUser)
    {
        static_cast<std::string*>(AUser)->append(AData, ASize * ACount);
        return ASize * ACount;
    }

    CURL* FHandle = curl_easy_init();
    curl_slist* FHeaders = nullptr;
    std::string FBody;
};

#include "platform/rest/RestHttpSession.h"

#include "platform/rest/CurlLibrary.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string DurationText(std::chrono::milliseconds duration)
{
    const auto ms = duration.count();
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string_view TrimLine(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct TCurlSlist {
    // The session's copy of libcurl's functions, filled before the first Append.
    const TCurlLibrary& Curl;
    curl_slist* List = nullptr;
    explicit TCurlSlist(const TCurlLibrary& curl) : Curl(curl) {}
    TCurlSlist(const TCurlSlist&) = delete;
    TCurlSlist& operator=(const TCurlSlist&) = delete;
    ~TCurlSlist() { Reset(); }
    void Reset()
    {
        if (List != nullptr)
            Curl.SlistFreeAll(List);
        List = nullptr;
    }
    void Append(const std::string& line)
    {
        curl_slist* grown = Curl.SlistAppend(List, line.c_str());
        if (grown == nullptr)
            throw ERESTException("out of memory building the request headers");
        List = grown;
    }
};

} // namespace

void TakeReplyHeadLine(TRestHttpReply& AReply, std::string_view ALine)
{
    // Headers of an interim reply (100 Continue) or of an earlier status line do not count.
    if (StartsWithNoCase(ALine, "HTTP/"))
        AReply.Pragma.clear();
    else if (StartsWithNoCase(ALine, "Pragma:"))
        AReply.Pragma = std::string(TrimLine(ALine.substr(7)));
}

struct TRestHttpSession::TImpl {
    explicit TImpl(TCurlLoader& loader) : Loader(loader) {}
    ~TImpl()
    {
        if (Multi != nullptr)
            Curl.MultiCleanup(Multi);
    }
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;

    TCurlLoader& Loader;
    // libcurl and the share are taken by the first Get, not when the session is made: the game
    // window makes its REST connection while it is being built, long before a call.
    TCurlLibrary Curl;
    // Every call gets a handle of its own. A handle that has done a transfer carries state of
    // it into the next one, and libcurl 7.88 (Debian 12's) mishandles that state when the next
    // reply's head is malformed: a first header line folded onto the status line makes it
    // free a header buffer twice. What is worth keeping between calls, the open connection and
    // the name lookups, lives in this multi handle, which runs each call's handle; a handle of
    // its own would make (and close) a multi handle and its wake-up sockets on every call.
    CURLM* Multi = nullptr;
    char ErrorText[CURL_ERROR_SIZE] = {};

    // The header list is rebuilt only when what it carries changes: the session id is set once
    // per session and the accepted type differs only for cached calls.
    TCurlSlist Headers{Curl};
    std::string HeadersAccept;
    std::string HeadersSession;
    bool HeadersBuilt = false;

    // Filled by the callbacks during one transfer.
    TRestHttpReply Reply;
    bool RequestStarted = false;
    // Why a callback stopped the transfer; libcurl itself only says that one did.
    enum class TStop { None, TooLarge, OutOfMemory } Stopped = TStop::None;

    // libcurl calls back through C frames, which an exception must never cross: a callback
    // that fails records why and returns a short count, and libcurl ends the transfer.
    template <class TStore>
    static size_t Receive(void* user, size_t size, TStore store) noexcept
    {
        auto* self = static_cast<TImpl*>(user);
        try {
            store(*self);
            return size;
        } catch (...) {
            // Keeping a header or a piece of the body fails only for want of memory.
            self->Stopped = TStop::OutOfMemory;
            return 0;
        }
    }

    static size_t WriteBody(char* data, size_t size, size_t count, void* user)
    {
        const size_t length = size * count;
        auto* self = static_cast<TImpl*>(user);
        if (length > MaxReplyBody - self->Reply.Body.size()) {
            self->Stopped = TStop::TooLarge;
            return 0;
        }
        return Receive(user, length, [&](TImpl& impl) { impl.Reply.Body.append(data, length); });
    }

    static size_t WriteHeader(char* data, size_t size, size_t count, void* user)
    {
        const std::string_view line(data, size * count);
        return Receive(user, line.size(), [&](TImpl& impl) { TakeReplyHeadLine(impl.Reply, line); });
    }

    // Called once the connection stands, just before the request goes out: a timeout after
    // this point is a slow server, before it a server that cannot be reached.
    static int RequestReady(void* user, char*, char*, int, int)
    {
        static_cast<TImpl*>(user)->RequestStarted = true;
        return CURL_PREREQFUNC_OK;
    }

    void SetHeaders(const TRestHttpRequest& request)
    {
        if (HeadersBuilt && HeadersAccept == request.Accept && HeadersSession == request.SessionId)
            return;
        Headers.Reset();
        HeadersBuilt = false;
        Headers.Append("Accept: " + request.Accept);
        // Keeps caches between client and server from answering in the server's place.
        Headers.Append("If-Modified-Since: Mon, 1 Oct 1990 05:00:00 GMT");
        if (!request.SessionId.empty())
            Headers.Append("Pragma: dssession=" + request.SessionId);
        HeadersAccept = request.Accept;
        HeadersSession = request.SessionId;
        HeadersBuilt = true;
    }

    [[noreturn]] void Fail(CURLcode code, const TRestHttpRequest& request) const
    {
        const std::string& server = request.ServerName;
        if (code == CURLE_FILESIZE_EXCEEDED || Stopped == TStop::TooLarge)
            throw ERESTException("reply from " + server + " is larger than " + std::to_string(MaxReplyBody >> 20)
                                 + " MiB");
        if (Stopped == TStop::OutOfMemory)
            throw ERESTException("out of memory reading the reply from " + server);
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            throw ERESTException("cannot connect to " + server + ": host not found");
        case CURLE_COULDNT_CONNECT:
            throw ERESTException("cannot connect to " + server);
        case CURLE_OPERATION_TIMEDOUT:
            if (!RequestStarted)
                throw ERESTException("cannot connect to " + server + ": no answer within "
                                     + DurationText(std::min(request.ConnectTimeout, request.CallTimeout)));
            throw ERESTException("timed out after " + DurationText(request.CallTimeout) + " waiting for " + server);
        case CURLE_GOT_NOTHING:
            throw ERESTException(server + " closed the connection without replying");
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            throw ERESTException(server + " closed the connection before the reply was complete");
        case CURLE_WEIRD_SERVER_REPLY:
            throw ERESTException("reply from " + server + " is not HTTP");
        case CURLE_BAD_FUNCTION_ARGUMENT:
            // What libcurl says of a head it cannot take in, such as a first header line folded
            // onto the status line; before the request went out it is a fault of our own.
            if (RequestStarted)
                throw ERESTException("reply from " + server + " is not HTTP");
            [[fallthrough]];
        default: {
            const std::string detail = ErrorText[0] != '\0' ? ErrorText : Curl.EasyStrerror(code);
            throw ERESTException("HTTP call to " + server + " failed: " + detail);
        }
        }
    }

    // Takes libcurl and makes the multi handle on the first call, loading libcurl if no
    // session has yet.
    void Open()
    {
        Curl = Loader.Library();
        Multi = Curl.MultiInit();
        if (Multi == nullptr)
            throw ERESTException("cannot initialise the HTTP library");
    }

    // Runs AHandle's transfer to its end on the multi handle, waiting in poll for the sockets,
    // and gives its outcome.
    CURLcode Perform(CURL* AHandle)
    {
        if (const CURLMcode added = Curl.MultiAddHandle(Multi, AHandle); added != CURLM_OK)
            throw ERESTException(std::string("HTTP call failed: ") + Curl.MultiStrerror(added));
        CURLcode outcome = CURLE_OK;
        for (int running = 1; running > 0;) {
            CURLMcode state = Curl.MultiPerform(Multi, &running);
            if (state == CURLM_OK && running > 0)
                state = Curl.MultiPoll(Multi, nullptr, 0, 1000, nullptr);
            if (state != CURLM_OK) {
                Curl.MultiRemoveHandle(Multi, AHandle);
                throw ERESTException(std::string("HTTP call failed: ") + Curl.MultiStrerror(state));
            }
        }
        int queued = 0;
        while (const CURLMsg* message = Curl.MultiInfoRead(Multi, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == AHandle)
                outcome = message->data.result;
        Curl.MultiRemoveHandle(Multi, AHandle);
        return outcome;
    }

    // A new handle set up for one call.
    CURL* NewHandle(const TRestHttpRequest& request)
    {
        CURL* handle = Curl.EasyInit();
        if (handle == nullptr)
            throw ERESTException("cannot initialise the HTTP library");
        const auto set = [&](CURLoption option, auto value) { Curl.EasySetopt(handle, option, value); };
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        set(CURLOPT_PROTOCOLS_STR, "http");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        // No proxy is configured for the game server; one named in the environment is not ours.
        set(CURLOPT_PROXY, "");
        // A name such as ".." is one percent-encoded argument, not a step up the path.
        set(CURLOPT_PATH_AS_IS, 1L);
        set(CURLOPT_ERRORBUFFER, ErrorText);
        // A stated length over the limit ends the call before any of the body is read.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxReplyBody));
        set(CURLOPT_WRITEFUNCTION, &TImpl::WriteBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &TImpl::WriteHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_PREREQFUNCTION, &TImpl::RequestReady);
        set(CURLOPT_PREREQDATA, this);
        set(CURLOPT_URL, request.Url.c_str());
        set(CURLOPT_HTTPHEADER, Headers.List);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.CallTimeout.count()));
        return handle;
    }
};

TRestHttpSession::TRestHttpSession() : TRestHttpSession(ProcessCurl()) {}

TRestHttpSession::TRestHttpSession(TCurlLoader& ACurl) : FImpl(std::make_unique<TImpl>(ACurl)) {}

TRestHttpSession::~TRestHttpSession() = default;

const TRestHttpReply& TRestHttpSession::Get(const TRestHttpRequest& ARequest)
{
    TImpl& impl = *FImpl;
    if (impl.Multi == nullptr)
        impl.Open();
    impl.Reply.Status = 0;
    impl.Reply.Body.clear();
    impl.Reply.Pragma.clear();
    impl.RequestStarted = false;
    impl.Stopped = TImpl::TStop::None;
    impl.ErrorText[0] = '\0';
    impl.SetHeaders(ARequest);

    const auto cleanup = [&impl](CURL* AHandle) { impl.Curl.EasyCleanup(AHandle); };
    const std::unique_ptr<CURL, decltype(cleanup)> handle(impl.NewHandle(ARequest), cleanup);
    const CURLcode code = impl.Perform(handle.get());
    if (code != CURLE_OK)
        impl.Fail(code, ARequest);
    impl.Curl.EasyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &impl.Reply.Status);
    return impl.Reply;
}

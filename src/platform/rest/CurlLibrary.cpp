#include "platform/rest/CurlLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <dlfcn.h>

#include <memory>
#include <utility>

namespace {

std::string LoaderError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "no reason given";
}

struct TCloseLibrary {
    void operator()(void* AHandle) const { dlclose(AHandle); }
};
using TLibraryHandle = std::unique_ptr<void, TCloseLibrary>;

template <class TFunction>
void Bind(const TLibraryHandle& AHandle, const std::string& ASoname, const char* AName, TFunction& AFunction)
{
    dlerror();
    void* address = dlsym(AHandle.get(), AName);
    if (address == nullptr)
        throw ERESTException("the HTTP library " + ASoname + " has no " + AName + ": " + LoaderError());
    AFunction = reinterpret_cast<TFunction>(address);
}

TCurlLibrary Load(const std::string& ASoname)
{
    // Local: libcurl's symbols stay out of the global scope, so nothing else binds to them by
    // chance. Now: libcurl's own references are all bound with the loading, rather than one by
    // one during the first calls.
    TLibraryHandle handle(dlopen(ASoname.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle)
        throw ERESTException("cannot load the HTTP library " + ASoname + ": " + LoaderError());
    TCurlLibrary curl;
    Bind(handle, ASoname, "curl_global_init", curl.GlobalInit);
    Bind(handle, ASoname, "curl_easy_init", curl.EasyInit);
    Bind(handle, ASoname, "curl_easy_cleanup", curl.EasyCleanup);
    Bind(handle, ASoname, "curl_easy_setopt", curl.EasySetopt);
    Bind(handle, ASoname, "curl_easy_getinfo", curl.EasyGetinfo);
    Bind(handle, ASoname, "curl_easy_strerror", curl.EasyStrerror);
    Bind(handle, ASoname, "curl_slist_append", curl.SlistAppend);
    Bind(handle, ASoname, "curl_slist_free_all", curl.SlistFreeAll);
    Bind(handle, ASoname, "curl_multi_init", curl.MultiInit);
    Bind(handle, ASoname, "curl_multi_cleanup", curl.MultiCleanup);
    Bind(handle, ASoname, "curl_multi_add_handle", curl.MultiAddHandle);
    Bind(handle, ASoname, "curl_multi_remove_handle", curl.MultiRemoveHandle);
    Bind(handle, ASoname, "curl_multi_perform", curl.MultiPerform);
    Bind(handle, ASoname, "curl_multi_poll", curl.MultiPoll);
    Bind(handle, ASoname, "curl_multi_info_read", curl.MultiInfoRead);
    Bind(handle, ASoname, "curl_multi_strerror", curl.MultiStrerror);
    // Once libcurl's own code has run, it stays: its global set-up, and what the libraries
    // under it set up, are not undone safely by closing it again.
    handle.release();
    if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw ERESTException("cannot initialise the HTTP library " + ASoname);
    return curl;
}

} // namespace

TCurlLoader::TCurlLoader(std::string ASoname) : FSoname(std::move(ASoname)) {}

const TCurlLibrary& TCurlLoader::Library()
{
    // The one future is shared by every caller, so the library is opened once however many
    // threads ask; a failed load keeps its exception, so every call raises it again.
    std::call_once(FBegun, [&] { FLoad = std::async(std::launch::deferred, [this] { return Load(FSoname); }).share(); });
    return FLoad.get();
}

TCurlLoader& ProcessCurl()
{
    static TCurlLoader loader("libcurl.so.4");
    return loader;
}

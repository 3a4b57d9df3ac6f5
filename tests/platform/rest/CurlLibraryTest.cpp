#include "platform/rest/CurlLibrary.h"

#include "RestPeerFixture.h"

#include <gmock/gmock.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Threads asking at the same moment all get the one library, loaded once, and it works.
TEST(CurlLibrary, ThreadsAskingAtOnceShareOneLoad)
{
    TCurlLoader loader("libcurl.so.4");
    constexpr int Threads = 16;
    std::vector<const TCurlLibrary*> seen(Threads, nullptr);
    std::latch go(Threads);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] {
            go.arrive_and_wait();
            seen[i] = &loader.Library();
        });
    for (std::thread& thread : threads)
        thread.join();

    for (const TCurlLibrary* library : seen)
        EXPECT_EQ(library, seen[0]);
    const TCurlLibrary& curl = *seen[0];
    CURL* handle = curl.EasyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(curl.EasySetopt(handle, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    curl.EasyCleanup(handle);
}

// A library that cannot be used is reported as a REST failure naming it, and again on every
// later call: never a crash or a hang.
TEST(CurlLibrary, FailedLoadIsRaisedOnEveryCall)
{
    struct TCase {
        const char* Soname;
        const char* Reason;
    };
    const TCase cases[] = {
        {"libcurl-absent.so.4", "cannot open shared object file"},
        {"libc.so.6", "has no curl_global_init"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Soname);
        TCurlLoader loader(c.Soname);
        for (int call = 0; call < 2; ++call)
            EXPECT_THAT(RESTFailure([&] { loader.Library(); }),
                        AllOf(HasSubstr("HTTP library " + std::string(c.Soname)), HasSubstr(c.Reason)));
    }
}

} // namespace

#include "platform/rest/RestHttpSession.h"

#include "platform/rest/CurlLibrary.h"
#include "RestPeerFixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// A session needs libcurl only for its first call: one made and dropped without a call works
// without the library, and each call on it reports the missing library instead of crashing.
TEST(RestHttpSession, WithoutLibcurlOnlyTheCallsFail)
{
    TCurlLoader absent("libcurl-absent.so.4");
    { TRestHttpSession unused(absent); }

    TRestHttpSession session(absent);
    TRestHttpRequest request;
    request.Url = "http://127.0.0.1:9/";
    request.ServerName = "127.0.0.1:9";
    request.Accept = "application/JSON";
    for (int call = 0; call < 2; ++call)
        EXPECT_THAT(RESTFailure([&] { session.Get(request); }), HasSubstr("libcurl-absent.so.4"));
}

} // namespace

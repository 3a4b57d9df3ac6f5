#include "platform/rest/DSRestConnection.h"
#include "platform/rest/RestHttpSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A reply as libcurl hands its head over, line by line with the line ends, without a socket.
TRestHttpReply Reply(const std::vector<std::string>& AHead)
{
    TRestHttpReply reply;
    reply.Status = 200;
    reply.Body = R"({"result":[1]})";
    for (const std::string& line : AHead)
        TakeReplyHeadLine(reply, line + "\r\n");
    return reply;
}

// The session id goes back into every request header: only a clean id from the final head
// is taken, anything else leaves the session as it was.
TEST(RestReply, SessionIdIsTakenOnlyCleanAndFromTheFinalHead)
{
    struct TCase {
        std::vector<std::string> Head;
        std::string Session;
    };
    const TCase cases[] = {
        {{"HTTP/1.1 200 OK", "Pragma: dssession=123.456,dssessionexpires=1200000"}, "123.456"},
        {{"HTTP/1.1 200 OK", "pragma:   dssession=abc  "}, "abc"},
        {{"HTTP/1.1 200 OK", "Pragma: no-cache"}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession="}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession=a b"}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession=a\"b"}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession=a;b"}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession=caf\xC3\xA9"}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession=" + std::string(513, 'x')}, "kept"},
        {{"HTTP/1.1 200 OK", "Pragma: dssession=first", "Pragma: dssession=last"}, "last"},
        {{"HTTP/1.1 100 Continue", "Pragma: dssession=interim", "", "HTTP/1.1 200 OK"}, "kept"},
    };
    for (const TCase& c : cases) {
        TDSRestConnection connection;
        connection.SetSessionId("kept");
        connection.TakeReply(Reply(c.Head), "127.0.0.1:1");
        EXPECT_EQ(connection.SessionId(), c.Session) << c.Head.back();
    }
}

} // namespace

// HTTP GET against a server in a thread of the test: answers, failures, time-out, size cap, schemes.
#include "io/Http.h"

#include "TestHttpServer.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

struct GetCase {
    const char* name;
    std::string answer; ///< empty: the server never answers
    HttpOptions options;
    bool cancelled = false;
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error; ///< part of the error text
};

TEST(HttpTest, GetOutcomes) {
    const GetCase cases[] = {
        {"ok",
         TestHttpServer::Answer(200, R"({"Version":"1.2"})"),
         {},
         false,
         true,
         200,
         R"({"Version":"1.2"})",
         ""},
        {"not found", TestHttpServer::Answer(404, "missing"), {}, false, false, 404, "", "HTTP status 404"},
        {"too large",
         TestHttpServer::Answer(200, std::string(5000, 'x')),
         {10, 4096},
         false,
         false,
         200,
         "",
         "larger than 4096 bytes"},
        {"time-out", "", {0.2f}, false, false, 0, "", "timed out"},
        {"cancelled", "", {30}, true, false, 0, "", "cancelled"},
        {"redirect off the web",
         TestHttpServer::Answer(302, "", "Location: file:///etc/hostname\r\n"),
         {},
         false,
         false,
         302,
         "",
         ""},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server([&](const std::string&) { return c.answer; });
        const std::atomic<bool> cancel = c.cancelled;
        HttpOptions options = c.options;
        options.cancel = &cancel;
        const HttpResponse response = HttpGet(server.Url("/remote.json"), options);
        EXPECT_EQ(response.ok, c.ok) << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
    }
}

TEST(HttpTest, SendsAGetForThePath) {
    std::string seen;
    TestHttpServer server([&](const std::string& request) {
        seen = request;
        return TestHttpServer::Answer(200, "{}");
    });
    EXPECT_TRUE(HttpGet(server.Url("/a/remote.json?v=2")).ok);
    EXPECT_EQ(seen.rfind("GET /a/remote.json?v=2 HTTP/1.1\r\n", 0), 0u) << seen;
}

TEST(HttpTest, OtherSchemesAreRefusedWithoutARequest) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/remote.json", "gopher://127.0.0.1/",
                            "127.0.0.1/x", "http:/127.0.0.1/x", ""}) {
        const HttpResponse response = HttpGet(url);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_EQ(response.error, "only http:// and https:// addresses are fetched") << url;
    }
    EXPECT_TRUE(IsWebUrl("HTTPS://example.org/"));
}

TEST(HttpTest, RedactedAddressesDropCredentialsQueryAndFragment) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:secret@127.0.0.1:8080/remote.json?key=secret#top", "http://127.0.0.1:8080/remote.json"},
        {"https://example.org", "https://example.org"},
        {"https://example.org?token=secret", "https://example.org"},
        {"http://a@b@example.org/x", "http://example.org/x"},
    };
    for (const auto& [url, redacted] : cases)
        EXPECT_EQ(RedactUrl(url), redacted);
}

} // namespace
} // namespace tf::test

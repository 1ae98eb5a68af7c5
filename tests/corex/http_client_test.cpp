#include "corex/http_client.h"

#include "support/corex/log_capture.h"
#include "support/platform/loopback_server.h"
#include "support/platform/temp_folder.h"

#include <gmock/gmock.h>

namespace {

using support::loopback_server_t;
using testing::HasSubstr;

constexpr std::size_t no_limit = SIZE_MAX;

TEST(HttpClient, FollowsARedirectAndStreamsTheReply)
{
    const std::string body = std::string(300000, 'x') + "end";
    const loopback_server_t server({loopback_server_t::reply(302, "moved", "Location: /new\r\n"),
                                    loopback_server_t::reply(200, body),
                                    loopback_server_t::reply(404, "")});
    HttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.url("/old")));
    EXPECT_EQ(client.Status(), 200);
    EXPECT_EQ(client.ContentLength(), body.size());
    EXPECT_EQ(client.ReadAll(300000)->size(), 300000u);
    EXPECT_EQ(text_of_bytes(*client.ReadAll(no_limit)), "end");

    ASSERT_TRUE(client.OpenUrl(server.url("/gone")));
    EXPECT_EQ(client.Status(), 404);
    EXPECT_THAT(server.requests()[1], testing::StartsWith("GET /new "));
}

TEST(HttpClient, PostsBodiesAndForms)
{
    const loopback_server_t server({2, loopback_server_t::reply(200, "ok")});
    HttpClient client;
    ASSERT_TRUE(client.Post(server.url(), "text/plain", bytes_t{'a', 0, 'b'}));
    ASSERT_TRUE(
        client.PostForm(server.url(), {{"product", "w"}, {"shot", "PNG", "a.png", "image/png"}}));

    EXPECT_THAT(server.requests()[0], testing::EndsWith(std::string("\r\n\r\na\0b", 7)));
    EXPECT_THAT(server.requests()[1], HasSubstr("name=\"product\"\r\n\r\nw\r\n"));
    EXPECT_THAT(server.requests()[1],
                HasSubstr("filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\nPNG\r\n"));
}

TEST(HttpClient, AReplyThatFallsShortIsAFailureAndTheLogKeepsNoSecret)
{
    const support::log_capture_t log;
    const loopback_server_t server({"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf"});
    HttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.url("/file?key=secret").insert(7, "me:secret@")));
    EXPECT_FALSE(client.ReadAll(no_limit));
    EXPECT_TRUE(log.contains(server.url("/file: ")));
    EXPECT_FALSE(log.contains("secret"));
}

TEST(HttpClient, SendsNothingThatItMustNot)
{
    const support::temp_folder_t folder;
    const std::string file_url = "file://" + folder.write("private", "text").native();
    const loopback_server_t server(
        {loopback_server_t::reply(302, "", "Location: " + file_url + "\r\n")});

    EXPECT_FALSE(HttpClient().OpenUrl(""));
    EXPECT_FALSE(HttpClient().OpenUrl(file_url));
    EXPECT_FALSE(HttpClient({.https_only = true}).OpenUrl(server.url()));
    platform::set_network_enabled(false);
    EXPECT_FALSE(HttpClient().OpenUrl(server.url()));
    platform::set_network_enabled(true);
    EXPECT_TRUE(server.requests().empty());

    EXPECT_FALSE(HttpClient().OpenUrl(server.url()));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpClient, GivesUpOnASilentServer)
{
    const loopback_server_t server({});
    HttpClient impatient({.patience_seconds = 0.1});
    EXPECT_FALSE(impatient.OpenUrl(server.url()));
    EXPECT_THAT(impatient.LastError().text, HasSubstr("Timeout"));

    HttpClient cancelled({.cancelled = [asked = 0]() mutable { return ++asked > 2; }});
    EXPECT_FALSE(cancelled.OpenUrl(server.url()));
    EXPECT_THAT(cancelled.LastError().text, HasSubstr("aborted"));
}

} // namespace

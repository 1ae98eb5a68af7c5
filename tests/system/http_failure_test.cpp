// What a request that the server's certificate or the network ends reports, so that those who log
// it can say why.

#include "platform/http.h"
#include "support/system/https_server.h"

#include <gtest/gtest.h>

namespace {

using certificate_t = support::https_server_t::certificate_t;

platform::http_failure_t failure_against(const support::https_server_t& server)
{
    platform::set_network_enabled(true);
    platform::http_transfer_t transfer({.url = server.url("/page.html")},
                                       {.trusted_certificates = server.certificate()});
    EXPECT_FALSE(transfer.start());
    platform::set_network_enabled(false);
    return transfer.error().kind;
}

TEST(HttpFailure, ACertificateIsRefusedForWhatIsWrongWithIt)
{
    const struct {
        certificate_t certificate;
        platform::http_failure_t failure;
    } cases[] = {
        {certificate_t::other_host, platform::http_failure_t::certificate_name},
        {certificate_t::expired, platform::http_failure_t::certificate_expired},
    };
    for (const auto& each : cases) {
        support::https_server_t server(true, each.certificate);
        ASSERT_TRUE(server.running());
        server.put("page.html", "a page");
        EXPECT_EQ(failure_against(server), each.failure);
    }
    support::https_server_t good;
    ASSERT_TRUE(good.running());
    platform::set_network_enabled(true);
    good.put("page.html", "a page");
    platform::http_transfer_t transfer({.url = good.url("/page.html")},
                                       {.trusted_certificates = good.certificate()});
    EXPECT_TRUE(transfer.start()) << "the same server with a good certificate answers";
    platform::set_network_enabled(false);
}

} // namespace

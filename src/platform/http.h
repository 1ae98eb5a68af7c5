#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// HTTP and HTTPS, and no other scheme. Certificates are always checked, and a request that began
/// over HTTPS follows no redirect to plain HTTP.
namespace platform {

/// While the network is off, as in a headless run, every request fails without sending anything.
void set_network_enabled(bool enabled);
bool network_enabled();

struct http_options_t {
    bool https_only = false;
    /// A PEM file of the authorities to trust in place of the system's.
    std::string trusted_certificates;
    /// A server that sends nothing for this long has failed.
    double patience_seconds = 30;
    /// However the server trickles, a call still waiting at this moment has failed.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    /// Asked several times a second while a call waits; true gives the request up.
    std::function<bool()> cancelled;
};

/// One part of a multipart form. With a file name it is sent as a file.
struct http_form_field_t {
    std::string name;
    std::string value;
    std::string file_name;
    std::string content_type;
};

/// A GET, unless it has a body or a form to post.
struct http_request_t {
    std::string url;
    std::string content_type;
    std::optional<std::string> body;
    std::vector<http_form_field_t> form;
};

/// What kind of trouble ended a request, for those who report it in words of their own.
enum class http_failure_t {
    none,
    certificate_invalid,
    certificate_name, ///< Made out to another host.
    certificate_expired,
    certificate_revoked,
    client_certificate,
    host_not_resolved,
    cannot_connect,
    server_unreachable, ///< No route leads there.
    timeout,
    connection_aborted,
    connection_reset,
    disconnected,
    invalid_reply,
    redirect_failed,
    cancelled,
    unexpected,
};

struct http_error_t {
    int code = 0; ///< 0 for no error.
    std::string text;
    http_failure_t kind = http_failure_t::none;
};

/// One request, whose reply is fetched as it is read.
class http_transfer_t {
public:
    http_transfer_t(const http_request_t& request, http_options_t options);
    ~http_transfer_t();

    /// Sends the request and waits for the reply to begin.
    bool start();

    int status() const;
    std::optional<std::uint64_t> content_length() const;

    /// Waits for some of the reply: 0 bytes at its end, nothing when it failed or fell short.
    std::optional<std::size_t> read(std::span<std::uint8_t> buffer);

    http_error_t error() const;

private:
    struct state_t;
    std::unique_ptr<state_t> state_;
};

} // namespace platform

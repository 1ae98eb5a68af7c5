#pragma once

#include "corex/bytes.h"
#include "platform/http.h"

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// One conversation with a web server at a time. Every call blocks, so long transfers belong on a
/// worker thread; a failure is logged with the address, but never with its query.
class HttpClient {
public:
    explicit HttpClient(platform::http_options_t options = {});
    ~HttpClient();

    /// Each of these closes the request before, sends a new one and waits for the reply to begin.
    /// True means that a server answered: `Status` tells what it said. Nothing is sent for an empty
    /// URL or while the network is off.
    bool OpenUrl(std::string_view url);
    bool Post(std::string_view url, std::string_view content_type, byte_view_t body);
    bool PostForm(std::string_view url, std::vector<platform::http_form_field_t> fields);

    /// The reply's status, such as 200; 0 when no request is open.
    int Status() const;
    /// The size that the server announced.
    std::optional<std::uint64_t> ContentLength() const;

    /// Reads some of the reply: 0 bytes at its end, nothing when it broke off or was cancelled.
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer);
    /// The rest of the reply, but no more than `limit` bytes.
    std::optional<bytes_t> ReadAll(std::size_t limit);

    /// Why the last call failed.
    const platform::http_error_t& LastError() const { return error_; }

    void Close();

    /// From the next request on, whatever is still waiting at `moment` fails.
    void SetDeadline(std::chrono::steady_clock::time_point moment) { options_.deadline = moment; }

private:
    bool Send(platform::http_request_t request);
    void Fail();

    platform::http_options_t options_;
    std::unique_ptr<platform::http_transfer_t> transfer_;
    std::string address_;
    platform::http_error_t error_;
};

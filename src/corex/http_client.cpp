#include "corex/http_client.h"

#include "corex/log.h"

#include <algorithm>
#include <array>

namespace {

/// The URL without what may be secret: its user, password and query.
std::string public_address(std::string_view url)
{
    std::string address(url.substr(0, url.find_first_of("?#")));
    const std::size_t scheme_end = address.find("://");
    const std::size_t host = scheme_end == address.npos ? 0 : scheme_end + 3;
    const std::size_t user_end = address.rfind('@', address.find('/', host));
    if (user_end != address.npos && user_end >= host)
        address.erase(host, user_end + 1 - host);
    return address;
}

} // namespace

HttpClient::HttpClient(platform::http_options_t options) : options_(std::move(options)) {}

HttpClient::~HttpClient() = default;

bool HttpClient::OpenUrl(std::string_view url)
{
    return Send({.url = std::string(url)});
}

bool HttpClient::Post(std::string_view url, std::string_view content_type, byte_view_t body)
{
    return Send({.url = std::string(url),
                 .content_type = std::string(content_type),
                 .body = std::string(text_of_bytes(body))});
}

bool HttpClient::PostForm(std::string_view url, std::vector<platform::http_form_field_t> fields)
{
    return Send({.url = std::string(url), .form = std::move(fields)});
}

int HttpClient::Status() const
{
    return transfer_ ? transfer_->status() : 0;
}

std::optional<std::uint64_t> HttpClient::ContentLength() const
{
    return transfer_ ? transfer_->content_length() : std::nullopt;
}

std::optional<std::size_t> HttpClient::Read(std::span<std::uint8_t> buffer)
{
    if (!transfer_)
        return std::nullopt;
    const std::optional<std::size_t> count = transfer_->read(buffer);
    if (!count)
        Fail();
    return count;
}

std::optional<bytes_t> HttpClient::ReadAll(std::size_t limit)
{
    bytes_t reply;
    std::array<std::uint8_t, 16384> chunk;
    while (reply.size() < limit) {
        const auto count =
            Read(std::span(chunk).first(std::min(chunk.size(), limit - reply.size())));
        if (!count)
            return std::nullopt;
        if (*count == 0)
            break;
        reply.insert(reply.end(), chunk.begin(), chunk.begin() + *count);
    }
    return reply;
}

void HttpClient::Close()
{
    transfer_.reset();
}

bool HttpClient::Send(platform::http_request_t request)
{
    Close();
    error_ = {};
    address_ = public_address(request.url);
    transfer_ = std::make_unique<platform::http_transfer_t>(request, options_);
    if (!transfer_->start())
        Fail();
    return transfer_ != nullptr;
}

void HttpClient::Fail()
{
    error_ = transfer_->error();
    debug_printf_narrow("HttpClient: %s: error. %d %s", address_, error_.code, error_.text);
    Close();
}

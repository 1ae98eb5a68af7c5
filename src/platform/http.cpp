#include "platform/http.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <curl/curl.h>
#include <strings.h>

namespace platform {
namespace {

std::atomic<bool> network_is_enabled = true;

constexpr long most_redirects = 8;
constexpr int poll_milliseconds = 50;

template <auto Release>
struct releaser_t {
    void operator()(auto* handle) const { Release(handle); }
};

template <class Handle, auto Release>
using owned_t = std::unique_ptr<Handle, releaser_t<Release>>;

CURL* new_easy_handle()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return started == CURLE_OK ? curl_easy_init() : nullptr;
}

bool is_https(const std::string& url)
{
    constexpr std::string_view scheme = "https:";
    return ::strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

} // namespace

struct http_transfer_t::state_t {
    http_options_t options;
    owned_t<curl_slist, curl_slist_free_all> headers;
    owned_t<CURL, curl_easy_cleanup> easy{new_easy_handle()};
    owned_t<curl_mime, curl_mime_free> form;
    owned_t<CURLM, curl_multi_cleanup> multi{curl_multi_init()};

    std::vector<std::uint8_t> received; ///< Not yet read.
    std::optional<CURLcode> outcome;    ///< Set when the transfer is over.
    char detail[CURL_ERROR_SIZE] = {};  ///< What went wrong, in the library's words.

    ~state_t()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi.get(), easy.get());
    }

    /// An option that does not take, a limit on protocols above all, must stop the request.
    template <class Value>
    void set(CURLoption option, Value value)
    {
        if (const CURLcode code = curl_easy_setopt(easy.get(), option, value); code != CURLE_OK)
            outcome = code;
    }

    static std::size_t receive(char* data, std::size_t, std::size_t size, void* self)
    {
        auto& received = static_cast<state_t*>(self)->received;
        received.insert(received.end(), data, data + size);
        return size;
    }

    void set_target(const std::string& url)
    {
        const char* protocols = options.https_only || is_https(url) ? "https" : "http,https";
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, protocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, most_redirects);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.trusted_certificates.empty()) {
            set(CURLOPT_CAINFO, options.trusted_certificates.c_str());
            set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ERRORBUFFER, detail);
        set(CURLOPT_WRITEFUNCTION, &receive);
        set(CURLOPT_WRITEDATA, this);
    }

    void add_header(const std::string& line)
    {
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
        set(CURLOPT_HTTPHEADER, headers.get());
    }

    void set_body(const std::string& content_type, const std::string& body)
    {
        if (content_type.find_first_of("\r\n") != std::string::npos)
            outcome = CURLE_BAD_FUNCTION_ARGUMENT;
        add_header("Content-Type: " + content_type);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    }

    void set_form(const std::vector<http_form_field_t>& fields)
    {
        form.reset(curl_mime_init(easy.get()));
        for (const http_form_field_t& field : fields) {
            curl_mimepart* part = curl_mime_addpart(form.get());
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.value.data(), field.value.size());
            if (!field.file_name.empty())
                curl_mime_filename(part, field.file_name.c_str());
            if (!field.content_type.empty())
                curl_mime_type(part, field.content_type.c_str());
        }
        set(CURLOPT_MIMEPOST, form.get());
    }

    void perform()
    {
        int count = 0;
        if (curl_multi_perform(multi.get(), &count) != CURLM_OK)
            outcome = CURLE_FAILED_INIT;
        else if (const CURLMsg* done = curl_multi_info_read(multi.get(), &count))
            outcome = done->data.result;
    }

    /// Grows whenever bytes of a body move in either direction.
    curl_off_t progress() const
    {
        curl_off_t sent = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
        return sent + std::ssize(received);
    }

    /// Runs the transfer until there is something to read or it is over. A server lives in real
    /// time, so the patience is not measured on the host's clock.
    void wait()
    {
        using clock = std::chrono::steady_clock;
        const std::chrono::duration<double> patience(options.patience_seconds);
        clock::time_point last_progress = clock::now();
        while (received.empty() && !outcome) {
            const curl_off_t before = progress();
            if (options.cancelled && options.cancelled())
                outcome = CURLE_ABORTED_BY_CALLBACK;
            else if (clock::now() - last_progress > patience ||
                     (options.deadline && clock::now() >= *options.deadline))
                outcome = CURLE_OPERATION_TIMEDOUT;
            else
                perform();

            if (progress() != before)
                last_progress = clock::now();
            else if (!outcome)
                curl_multi_poll(multi.get(), nullptr, 0, poll_milliseconds, nullptr);
        }
    }

    bool failed() const { return received.empty() && outcome.value_or(CURLE_OK) != CURLE_OK; }
};

void set_network_enabled(bool enabled)
{
    network_is_enabled = enabled;
}

bool network_enabled()
{
    return network_is_enabled;
}

http_transfer_t::http_transfer_t(const http_request_t& request, http_options_t options)
    : state_(std::make_unique<state_t>())
{
    state_->options = std::move(options);
    state_->set_target(request.url);
    state_->add_header("Cache-Control: no-cache");
    state_->add_header("Expect:");
    if (request.body)
        state_->set_body(request.content_type, *request.body);
    else if (!request.form.empty())
        state_->set_form(request.form);
    if (request.url.empty() || request.url.find('\0') != std::string::npos)
        state_->outcome = CURLE_URL_MALFORMAT;
}

http_transfer_t::~http_transfer_t() = default;

bool http_transfer_t::start()
{
    if (!network_enabled())
        state_->outcome = CURLE_COULDNT_CONNECT;
    if (!state_->outcome &&
        curl_multi_add_handle(state_->multi.get(), state_->easy.get()) != CURLM_OK)
        state_->outcome = CURLE_FAILED_INIT;
    state_->wait();
    return !state_->failed();
}

int http_transfer_t::status() const
{
    long status = 0;
    curl_easy_getinfo(state_->easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::optional<std::uint64_t> http_transfer_t::content_length() const
{
    curl_off_t length = -1;
    curl_easy_getinfo(state_->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt;
}

std::optional<std::size_t> http_transfer_t::read(std::span<std::uint8_t> buffer)
{
    state_->wait();
    if (state_->failed())
        return std::nullopt;
    std::vector<std::uint8_t>& received = state_->received;
    const std::size_t count = std::min(buffer.size(), received.size());
    std::copy_n(received.begin(), count, buffer.begin());
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

namespace {

http_failure_t failure_of(CURLcode code)
{
    using kind = http_failure_t;
    switch (code) {
    case CURLE_OK: return kind::none;
    case CURLE_PEER_FAILED_VERIFICATION: return kind::certificate_invalid;
    case CURLE_SSL_CERTPROBLEM: return kind::client_certificate;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return kind::host_not_resolved;
    case CURLE_COULDNT_CONNECT: return kind::cannot_connect;
    case CURLE_OPERATION_TIMEDOUT: return kind::timeout;
    case CURLE_SSL_CONNECT_ERROR: return kind::connection_aborted;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return kind::connection_reset;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return kind::disconnected;
    case CURLE_WEIRD_SERVER_REPLY: return kind::invalid_reply;
    case CURLE_TOO_MANY_REDIRECTS: return kind::redirect_failed;
    case CURLE_ABORTED_BY_CALLBACK: return kind::cancelled;
    default: return kind::unexpected;
    }
}

// What the certificate check found, as the TLS library numbers it.
constexpr long certificate_expired = 10;
constexpr long certificate_revoked = 23;
constexpr long certificate_name_mismatch = 62;

/// A refused certificate, told apart where the check says why. The library checks the host name
/// itself, and says so only in words.
http_failure_t certificate_failure(CURL* easy, std::string_view detail)
{
    using kind = http_failure_t;
    long verdict = 0;
    curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verdict);
    if (detail.find("target host name") != std::string_view::npos)
        return kind::certificate_name;
    switch (verdict) {
    case certificate_expired: return kind::certificate_expired;
    case certificate_revoked: return kind::certificate_revoked;
    case certificate_name_mismatch: return kind::certificate_name;
    default: return kind::certificate_invalid;
    }
}

/// A connection that failed because no route leads to the server.
bool unreachable(CURL* easy)
{
    long number = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &number);
    return number == ENETUNREACH || number == EHOSTUNREACH;
}

} // namespace

http_error_t http_transfer_t::error() const
{
    const CURLcode code = state_->outcome.value_or(CURLE_OK);
    http_failure_t kind = failure_of(code);
    if (kind == http_failure_t::certificate_invalid)
        kind = certificate_failure(state_->easy.get(), state_->detail);
    else if (kind == http_failure_t::cannot_connect && unreachable(state_->easy.get()))
        kind = http_failure_t::server_unreachable;
    return {code, curl_easy_strerror(code), kind};
}

} // namespace platform

#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace support {

/// A plain HTTP server on this machine that answers each connection with the next of its replies,
/// byte for byte, and then hangs up. Further connections get no answer.
class loopback_server_t {
public:
    explicit loopback_server_t(std::vector<std::string> replies);
    ~loopback_server_t();

    /// A well-formed reply; each of `headers` ends in CR LF.
    static std::string reply(int status, std::string_view body, std::string_view headers = {});

    std::string url(std::string_view path = "/") const;
    /// The requests answered so far, with their headers and bodies.
    std::vector<std::string> requests() const;

private:
    void serve(const std::vector<std::string>& replies);

    int socket_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace support

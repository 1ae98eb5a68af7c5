#pragma once

#include "support/platform/temp_folder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace support {

/// An HTTPS server on 127.0.0.1 with a certificate of its own, serving the files of `root()`.
/// A path under "/slow/" sends its file in slow chunks; "/trickle/" a byte every half second, for
/// 40 seconds at most; "/silent/" nothing for 40 seconds; "/short/" announces more than it sends.
/// With `secure` false it speaks plain HTTP. A POST is kept and answered 200, or 404 under
/// "/missing/". It stops with its owner, or at the latest after a minute.
class https_server_t {
public:
    /// What its certificate is like: good for 127.0.0.1, made out to another host, or out of date.
    enum class certificate_t { good, other_host, expired };

    explicit https_server_t(bool secure = true, certificate_t certificate = certificate_t::good);
    ~https_server_t();
    https_server_t(const https_server_t&) = delete;
    https_server_t& operator=(const https_server_t&) = delete;

    /// Whether it runs; false when python3 or openssl is missing.
    bool running() const { return port_ != 0; }
    std::string url(std::string_view path) const;
    /// The certificate to trust, as a PEM file.
    std::string certificate() const { return (folder_.path() / "server.pem").string(); }
    std::filesystem::path root() const { return folder_.path() / "files"; }
    /// Puts a file under `root()`.
    void put(std::string_view name, std::string_view content) const;
    /// The path of the last POST, a line feed, and its body; empty before any.
    std::string last_post() const;
    /// How many requests it has answered.
    int requests() const;

private:
    temp_folder_t folder_;
    bool secure_;
    pid_t process_ = 0;
    int port_ = 0;
};

} // namespace support

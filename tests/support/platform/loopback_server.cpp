#include "support/platform/loopback_server.h"

#include <cstdlib>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace support {
namespace {

bool is_whole(const std::string& request)
{
    constexpr std::string_view length_header = "Content-Length:";
    const std::size_t head_end = request.find("\r\n\r\n");
    if (head_end == std::string::npos)
        return false;
    const std::size_t header = request.find(length_header);
    const std::size_t body =
        header < head_end ? std::stoul(request.substr(header + length_header.size(), 20)) : 0;
    return request.size() >= head_end + 4 + body;
}

std::string receive_request(int connection)
{
    std::string request;
    char chunk[4096];
    while (!is_whole(request)) {
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0)
            break;
        request.append(chunk, static_cast<std::size_t>(count));
    }
    return request;
}

} // namespace

loopback_server_t::loopback_server_t(std::vector<std::string> replies)
    : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // A proxy of the developer's could not reach this server.
    ::setenv("no_proxy", "127.0.0.1", 1);

    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (::bind(socket_, generic, size) != 0 || ::listen(socket_, 8) != 0 ||
        ::getsockname(socket_, generic, &size) != 0)
        throw std::runtime_error("cannot listen on the loopback interface");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&loopback_server_t::serve, this, std::move(replies));
}

loopback_server_t::~loopback_server_t()
{
    ::shutdown(socket_, SHUT_RDWR);
    thread_.join();
    ::close(socket_);
}

std::string loopback_server_t::reply(int status, std::string_view body, std::string_view headers)
{
    return "HTTP/1.1 " + std::to_string(status) + " Reply\r\nConnection: close\r\n" +
           std::string(headers) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           std::string(body);
}

std::string loopback_server_t::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> loopback_server_t::requests() const
{
    const std::scoped_lock lock(mutex_);
    return requests_;
}

void loopback_server_t::serve(const std::vector<std::string>& replies)
{
    for (const std::string& reply : replies) {
        const int connection = ::accept(socket_, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string request = receive_request(connection);
        {
            const std::scoped_lock lock(mutex_);
            requests_.push_back(std::move(request));
        }
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

} // namespace support

#include "support/system/https_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace support {
namespace {

constexpr std::string_view script = R"(
import http.server, os, ssl, sys, time
folder, secure = sys.argv[1], sys.argv[2] == "1"
root = os.path.join(folder, "files")

class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self, body_wanted):
        with open(os.path.join(folder, "count"), "a") as count:
            count.write("x")
        path = self.path.split("?")[0]
        for prefix in ("/slow/", "/short/", "/trickle/", "/silent/"):
            if path.startswith(prefix):
                name = path[len(prefix):]
                break
        else:
            prefix, name = "/", path[1:]
        file = os.path.join(root, name)
        if prefix == "/silent/":
            time.sleep(40)
            return
        if not name or not os.path.isfile(file):
            self.send_error(404)
            return
        data = open(file, "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data) + (7 if prefix == "/short/" else 0)))
        self.end_headers()
        if not body_wanted:
            return
        if prefix == "/trickle/":
            began = time.time()
            for i in range(len(data)):
                if time.time() - began > 40:
                    break
                self.wfile.write(data[i:i + 1])
                self.wfile.flush()
                time.sleep(0.5)
        elif prefix == "/slow/":
            for i in range(0, len(data), 1024):
                self.wfile.write(data[i:i + 1024])
                self.wfile.flush()
                time.sleep(0.05)
        else:
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def do_POST(self):
        with open(os.path.join(folder, "count"), "a") as count:
            count.write("x")
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with open(os.path.join(folder, "posted.tmp"), "wb") as posted:
            posted.write(self.path.encode() + b"\n" + body)
        os.replace(os.path.join(folder, "posted.tmp"), os.path.join(folder, "posted"))
        self.send_response(404 if self.path.startswith("/missing/") else 200)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if secure:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(folder, "port.tmp"), "w") as port:
    port.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.timeout = 0.5
deadline = time.time() + 60
while time.time() < deadline:
    server.handle_request()
)";

/// Starts a program with its output silenced.
pid_t spawn(std::vector<std::string> arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t process = 0;
    const int failed =
        posix_spawnp(&process, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : process;
}

bool run(std::vector<std::string> arguments)
{
    const pid_t process = spawn(std::move(arguments));
    int status = 0;
    return process != 0 && waitpid(process, &status, 0) == process && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

/// The least that the certificate tool wants to sign a certificate of chosen dates, after the
/// folder it keeps its records in.
constexpr std::string_view signing_config = R"(
default_ca = signer
[signer]
database = $dir/index.txt
new_certs_dir = $dir
serial = $dir/serial
default_md = sha256
policy = anything
unique_subject = no
copy_extensions = copy
[anything]
commonName = supplied
)";

/// Makes server.key and server.pem in `folder`.
bool make_certificate(const temp_folder_t& folder, https_server_t::certificate_t kind)
{
    using certificate_t = https_server_t::certificate_t;
    const std::string path = folder.path().string();
    const std::string name = kind == certificate_t::other_host ? "elsewhere.example" : "127.0.0.1";
    const std::string alternative =
        kind == certificate_t::other_host ? "DNS:elsewhere.example" : "IP:127.0.0.1";
    if (kind != certificate_t::expired)
        return run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=" + name, "-addext", "subjectAltName=" + alternative, "-keyout",
                    path + "/server.key", "-out", path + "/server.pem"});
    folder.write("signing.cnf", "dir = " + path + "\n[ca]" + std::string(signing_config));
    folder.write("index.txt", "");
    folder.write("serial", "01\n");
    return run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + name,
                "-addext", "subjectAltName=" + alternative, "-keyout", path + "/server.key",
                "-out", path + "/request.pem"}) &&
           run({"openssl", "ca", "-batch", "-config", path + "/signing.cnf", "-selfsign",
                "-keyfile", path + "/server.key", "-in", path + "/request.pem", "-out",
                path + "/server.pem", "-startdate", "20200101000000Z", "-enddate",
                "20200102000000Z"});
}

} // namespace

https_server_t::https_server_t(bool secure, certificate_t certificate) : secure_(secure)
{
    const std::string folder = folder_.path().string();
    std::filesystem::create_directories(root());
    folder_.write("server.py", script);
    if (secure && !make_certificate(folder_, certificate))
        return;
    process_ = spawn({"python3", folder + "/server.py", folder, secure ? "1" : "0"});
    if (process_ == 0)
        return;
    for (int wait = 0; wait < 200 && port_ == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        port_ = std::atoi(folder_.read("port").c_str());
    }
}

https_server_t::~https_server_t()
{
    if (process_ != 0) {
        kill(process_, SIGTERM);
        waitpid(process_, nullptr, 0);
    }
}

std::string https_server_t::url(std::string_view path) const
{
    return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(path);
}

void https_server_t::put(std::string_view name, std::string_view content) const
{
    folder_.write("files/" + std::string(name), content);
}

std::string https_server_t::last_post() const
{
    return folder_.read("posted");
}

int https_server_t::requests() const
{
    return static_cast<int>(folder_.read("count").size());
}

} // namespace support

// wordpets-services: serves a folder of the built content tree as the game's outside
// services on this machine (see ServicesServer.h for the faults it can play).
//
//   wordpets-services [--root DIR] [--host ADDR] [--port N] [--fault MODE[@PREFIX]]...
//                     [--slow-ms N] [--oversize-bytes N] [--quiet] [--help] [--version]
//
// Once it answers it prints one line on standard output,
//   listening on http://127.0.0.1:PORT
// so a test can start it with --port 0 and read the port it got. Lines on standard input
// change the faults while it runs ("fault 500 /adconfig.json", "fault refuse", "clear",
// "slow-ms 200"); each is answered with one line. It runs until SIGINT or SIGTERM, or until
// "quit" arrives on standard input.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ServicesServer.h"

namespace {

constexpr int kDefaultPort = 47800;  // the base address of the game's services file

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

void usage() {
    std::cout
        << "usage: wordpets-services [options]\n"
           "  -h, --help            print these options and exit\n"
           "  --version             print the version and exit\n"
           "  --root DIR            the folder to serve (default: the content's services)\n"
           "  --host ADDR           the address to answer on (default 127.0.0.1)\n"
           "  --port N              the port (default 47800; 0: any free one)\n"
           "  --fault MODE[@PREFIX] play a fault, for every path or those under PREFIX\n"
           "  --slow-ms N           how long the slow fault waits\n"
           "  --oversize-bytes N    how much the oversized fault sends\n"
           "  --quiet               log no requests\n"
           "faults: refuse, slow, 500, garbage, oversized, unsized, redirect (none to clear)\n"
           "Options take their value as the next word or after '=' (--port=0).\n";
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host.rfind("127.", 0) == 0;
}

// The services folder of the built content: beside the binary in a build tree, under
// share/wordpets of the prefix once installed. The binary's own path comes from the system,
// since argv[0] is a bare name when it was found on the PATH.
std::string defaultRoot(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    const fs::path bin = self.parent_path();
    const fs::path candidates[] = {
        bin / "content" / "services",
        (bin / ".." / "share" / "wordpets" / "content" / "services").lexically_normal()};
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return c.string();
    return candidates[0].string();
}

}  // namespace

int main(int argc, char** argv) {
    using wp::services::Fault;
    wp::services::ServerOptions options;
    options.port = kDefaultPort;
    options.root = defaultRoot(argv[0]);
    std::vector<std::pair<Fault, std::string>> faults;
    bool quiet = false;

    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--port=0" is "--port 0".
        std::string a = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.resize(eq);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) return *std::exchange(inlineValue, std::nullopt);
            if (i + 1 >= args.size()) {
                std::cerr << "wordpets-services: " << a << " needs a value\n";
                std::exit(2);
            }
            return args[++i];
        };
        auto number = [&](long long max) {
            const std::string v = value();
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 0 || n > max) {
                std::cerr << "wordpets-services: " << a << " takes a number from 0 to " << max
                          << ", not \"" << v << "\"\n";
                std::exit(2);
            }
            return n;
        };
        if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--version") {
            std::cout << "wordpets-services " << WORDPETS_VERSION << "\n";
            return 0;
        } else if (a == "--root") {
            options.root = value();
        } else if (a == "--host") {
            options.host = value();
        } else if (a == "--port") {
            options.port = static_cast<int>(number(65535));
        } else if (a == "--slow-ms") {
            options.slowMs = static_cast<int>(number(600'000));
        } else if (a == "--oversize-bytes") {
            options.oversizeBytes = static_cast<std::size_t>(number(1LL << 32));
        } else if (a == "--fault") {
            const std::string v = value();
            const auto at = v.find('@');
            const std::string mode = v.substr(0, at);
            const auto f = wp::services::parseFault(mode);
            if (!f) {
                std::cerr << "wordpets-services: unknown fault \"" << mode << "\"\n";
                return 2;
            }
            faults.emplace_back(*f, at == std::string::npos ? "" : v.substr(at + 1));
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            std::cerr << "wordpets-services: unknown option \"" << a << "\"\n";
            usage();
            return 2;
        }
        if (inlineValue) {
            std::cerr << "wordpets-services: " << a << " takes no value\n";
            return 2;
        }
    }
    if (!isLoopback(options.host))
        std::cerr << "wordpets-services: answering on " << options.host
                  << ", not only on this machine\n";
    if (!quiet)
        options.log = [](const std::string& line) {
            std::cerr << "wordpets-services: " << line << "\n";
        };

    wp::services::ServicesServer server(options);
    for (const auto& [f, prefix] : faults) server.setFault(f, prefix);
    std::string error;
    if (!server.start(&error)) {
        std::cerr << "wordpets-services: " << error << "\n";
        return 1;
    }
    std::cout << "listening on " << server.baseUrl() << std::endl;

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // Standard input carries fault changes; its end only stops the reading, not the server.
    bool reading = true;
    std::string pending;
    while (!g_stop) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        const int n = ::poll(&pfd, reading ? 1 : 0, 200);
        if (n <= 0 || !(pfd.revents & (POLLIN | POLLHUP))) continue;
        char buf[512];
        const ssize_t got = ::read(STDIN_FILENO, buf, sizeof(buf));
        if (got <= 0) {
            reading = false;
            continue;
        }
        pending.append(buf, static_cast<std::size_t>(got));
        if (pending.size() > 4096) pending.clear();  // no line is that long
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            if (line == "quit") {
                g_stop = 1;
                break;
            }
            std::cout << server.applyCommand(line) << std::endl;
        }
    }
    server.stop();
    return 0;
}

// kestrova_server: the local server that speaks the client's API, on SQLite.
#include "kestrova_server.h"

#include <csignal>
#include <malloc.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <pthread.h>

namespace {

const char* kUsage =
    "usage:\n"
    "  kestrova_server [--host ADDR] [--port N] [--db FILE]   serve (defaults: 127.0.0.1, 8080)\n"
    "  kestrova_server --check-bind [--host ADDR] [--port N]  exit 0 when the port can be bound, else 1\n"
    "  kestrova_server otp [--email ADDRESS] [--db FILE]      print a fresh enrolment code\n"
    "  kestrova_server reset-password EMAIL [--db FILE]       print a fresh password for that user\n"
    "\n"
    "--port 0 picks a free port. The database defaults to $KESTROVA_DATA_HOME/kestrova.sqlite, else\n"
    "$XDG_DATA_HOME/kestrova-server/kestrova.sqlite, else ~/.local/share/kestrova-server/kestrova.sqlite.\n"
    "Enrolment codes are single use and valid for 24 hours; each registration and each workspace\n"
    "setup takes one. A plain code serves a registration; setting up a workspace takes a code issued\n"
    "for the e-mail of its user (otp --email ADDRESS), which also serves that e-mail's registration.\n"
    "A refused request uses up the code it carried.\n";

std::string defaultDatabase()
{
    namespace fs = std::filesystem;
    fs::path dir;
    if (const char* d = std::getenv("KESTROVA_DATA_HOME"); d && *d) dir = d;
    else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) dir = fs::path(x) / "kestrova-server";
    else if (const char* h = std::getenv("HOME"); h && *h) dir = fs::path(h) / ".local/share/kestrova-server";
    else dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "kestrova.sqlite").string();
}

// `text` as one word of a POSIX shell command line: as it is when it holds no character the shell
// treats specially, else in single quotes.
std::string shellWord(const std::string& text)
{
    const bool plain = !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789@%+=:,./_-") == std::string::npos;
    if (plain) return text;
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// This program's own file (the bundle's kestrova_server), so a printed command runs from any folder.
std::string programPath(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return argv0 && *argv0 ? std::string(argv0) : std::string("kestrova_server");
}

int fail(const std::string& message)
{
    std::cerr << "kestrova_server: " << message << "\n";
    return 1;
}

int serve(KestrovaServer& server, const std::string& db, const std::string& host, int port, const char* argv0,
          const sigset_t& signals);

} // namespace

// How the server's allocations come back to the system. Replies of many megabytes are mapped
// each on their own and unmapped when sent (glibc would otherwise raise its mapping threshold
// past them after the first, and keep them in its heaps); and the 64 request threads share a few
// heaps instead of one each, so what one thread freed serves the next request on another.
static void boundAllocatorHeaps()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_ARENA_MAX, 8);
#endif
}

int main(int argc, char** argv)
{
    boundAllocatorHeaps();
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db;
    bool checkBind = false;
    std::string command;
    std::string email;
    std::optional<std::string> codeEmail;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "kestrova_server: " << name << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--host") {
            auto v = value("--host");
            if (!v) return 2;
            host = *v;
        } else if (arg == "--port") {
            auto v = value("--port");
            if (!v) return 2;
            char* end = nullptr;
            const long p = std::strtol(v->c_str(), &end, 10);
            if (v->empty() || *end != '\0' || p < 0 || p > 65535) return fail("bad port " + *v), 2;
            port = int(p);
        } else if (arg == "--db") {
            auto v = value("--db");
            if (!v) return 2;
            db = *v;
        } else if (arg == "--email") {
            auto v = value("--email");
            if (!v) return 2;
            codeEmail = *v;
        } else if (arg == "--check-bind") {
            checkBind = true;
        } else if (command.empty() && (arg == "otp" || arg == "reset-password")) {
            command = arg;
            if (arg == "reset-password") {
                auto v = value("reset-password");
                if (!v) return 2;
                email = *v;
            }
        } else {
            std::cerr << "kestrova_server: unknown argument " << arg << "\n" << kUsage;
            return 2;
        }
    }

    if (codeEmail && command != "otp") {
        std::cerr << "kestrova_server: --email goes with otp\n" << kUsage;
        return 2;
    }
    if (checkBind) return KestrovaServer::canBind(host, port) ? 0 : 1;
    if (db.empty()) db = defaultDatabase();
    {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(db, ec);
        if (!ec) db = absolute.string();
    }

    if (command == "otp") {
        std::string error;
        auto code = KestrovaServer::issueEnrolmentCode(db, codeEmail, &error);
        if (!code) return fail(error);
        if (codeEmail)
            std::cerr << "Enrolment code for " << *codeEmail
                      << " (registration or workspace setup; single use, valid 24 hours):\n";
        else
            std::cerr << "Enrolment code for a registration (single use, valid 24 hours):\n";
        std::cout << *code << std::endl;
        return 0;
    }
    if (command == "reset-password") {
        std::string error;
        auto password = KestrovaServer::resetPassword(db, email, &error);
        if (!password) return fail(error);
        std::cerr << "New password for " << email << ":\n";
        std::cout << *password << std::endl;
        return 0;
    }

    // SIGINT and SIGTERM end the server; the serving threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    KestrovaServer server;
    server.setOperatorNotice([](const std::string& text) { std::cout << text << std::endl; });
    std::string error;
    if (!server.open(db, &error)) return fail("cannot start on " + db + ": " + error);
    // Every other write of the start (the first enrolment code) fails the same way: a message
    // and exit status 1.
    try {
        return serve(server, db, host, port, argc > 0 ? argv[0] : nullptr, signals);
    } catch (const std::exception& e) {
        return fail("cannot start on " + db + ": " + KestrovaServer::describeFailure(e));
    }
}

namespace {
int serve(KestrovaServer& server, const std::string& db, const std::string& host, int port, const char* argv0,
          const sigset_t& signals)
{
    std::string error;
    std::cout << "kestrova_server: database " << db << "\n";
    // The operator's commands as they run against this database from any folder.
    const std::string program = shellWord(programPath(argv0));
    const std::string dbOption = " --db " + shellWord(db);
    if (const auto& demo = server.seededDemo()) {
        std::cout << "Demo workspace created. Sign in with\n"
                  << "  e-mail:   " << demo->email << "\n"
                  << "  password: " << demo->password << "\n"
                  << "The password is shown only this once; for a new one run:\n"
                  << "  " << program << " reset-password " << shellWord(demo->email) << dbOption << "\n";
    }
    const std::string code = server.issueEnrolmentCode();
    std::cout << "Enrolment code for registering a firm (single use, valid 24 hours): " << code << "\n"
              << "More codes: " << program << " otp" << dbOption << "\n"
              << "Setting up a workspace takes a code for its user's e-mail: " << program << " otp --email ADDRESS"
              << dbOption << std::endl;
    if (!KestrovaServer::isLoopbackAddress(host))
        std::cerr << "kestrova_server: warning: " << host
                  << " is not a loopback address. The server is then reachable from other machines, "
                     "without TLS: passwords, workspace keys and data cross the network in the clear. "
                     "Serve it behind a TLS proxy or bind to 127.0.0.1.\n"
                  << std::flush;
    if (!server.start(host, port, &error)) return fail(error);
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    // The client is given the address in the form its own built-in local address has
    // (localhost, and no port when it is HTTP's own), which also names this server while it
    // listens on 127.0.0.1.
    const std::string clientHost = host == "127.0.0.1" ? std::string("localhost") : shownHost;
    const std::string clientPort = server.port() == 80 ? std::string() : ":" + std::to_string(server.port());
    std::cout << "listening on http://" << shownHost << ":" << server.port() << "\n"
              << "Server address for the client: http://" << clientHost << clientPort << "/kestrova_backend" << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    std::cout << "kestrova_server: stopping" << std::endl;
    server.stop();
    return 0;
}
} // namespace

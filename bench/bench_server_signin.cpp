// An unrelated GET against kestrova_server while 16 clients guess passwords as fast as they can
// (the throttle set aside, so every guess costs a password hash), beside the same GET on an idle
// server: the hashing gate keeps the slow hashes from taking every core and request thread.
// BM_StatusKeptAlive sends the GETs on one kept-alive connection: each request after the first
// must be answered as fast as a first one (a reply written in pieces must not wait for the
// client's delayed acknowledgement). BM_SignInHash is what one sign-in spends on its password
// hash: checking a password against a stored hash of the default 100,000 rounds.
#include "crypto.h"
#include "kestrova_server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kGuessers = 16;

struct Fixture {
    QTemporaryDir dir;
    KestrovaServer server;
    bool ready = false;

    Fixture()
    {
        std::string error;
        if (!dir.isValid() || !server.open(dir.filePath("bench.sqlite").toStdString(), &error)
            || !server.start("127.0.0.1", 0, &error)) {
            std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
            return;
        }
        SignInThrottle::Policy unlimited;
        unlimited.accountFailures = 1 << 30;
        unlimited.addressAccounts = 1 << 30;
        server.store().setSignInPolicy(unlimited);
        ready = true;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

class Guessers {
public:
    explicit Guessers(int port)
    {
        for (int i = 0; i < kGuessers; ++i)
            threads_.emplace_back([this, port, i] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                const std::string body = R"({"email":"demo@kestrova.example","password":"guess-)" + std::to_string(i) + "\"}";
                while (!stop_) {
                    auto res = client.Post("/kestrova_backend/api/login", body, "application/json");
                    if (res) ++guesses_;
                }
            });
    }
    ~Guessers()
    {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    long long guesses() const { return guesses_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long long> guesses_{0};
    std::vector<std::thread> threads_;
};

void getStatus(benchmark::State& state, int port)
{
    httplib::Client client("127.0.0.1", port);
    for (auto _ : state) {
        auto res = client.Get("/status");
        if (!res || res->status != 200) return state.SkipWithError("request failed");
    }
}

void BM_StatusKeptAlive(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    httplib::Client client("127.0.0.1", f.server.port());
    client.set_keep_alive(true);
    for (auto _ : state) {
        auto res = client.Get("/status");
        if (!res || res->status != 200) return state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_StatusKeptAlive)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatusIdle(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    getStatus(state, f.server.port());
}
BENCHMARK(BM_StatusIdle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatusWhile16Guess(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) return state.SkipWithError("no fixture");
    Guessers guessers(f.server.port());
    const auto t0 = std::chrono::steady_clock::now();
    getStatus(state, f.server.port());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["guesses_per_s"] = double(guessers.guesses()) / seconds;
}
BENCHMARK(BM_StatusWhile16Guess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SignInHash(benchmark::State& state)
{
    const std::string stored = ServerCrypto::hashPassword("Mq4t-Hz7k-Rw2p");
    for (auto _ : state) {
        const bool matches = ServerCrypto::verifyPassword("Mq4t-Hz7k-Rw2p", stored);
        if (!matches) return state.SkipWithError("the password did not match its hash");
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_SignInHash)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

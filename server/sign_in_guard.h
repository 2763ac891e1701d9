#pragma once
// What keeps password guessing cheap for the server and slow for the guesser: a throttle of
// failed sign-ins per account and per client address, and a gate that bounds how many slow
// password hashes run at once (and how many wait), so hashing never takes every core or every
// request thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Policy {
        int accountFailures = 5;   // failures of one account before it is locked
        int addressFailures = 20;  // failures from one address (any accounts) before it is locked
        std::chrono::seconds firstLock{30};  // doubles with each further failure...
        std::chrono::seconds longestLock{900}; // ...up to this
        std::chrono::seconds forgetAfter{3600}; // a record without failures for this long is dropped
    };

    SignInThrottle() = default;
    explicit SignInThrottle(Policy policy) : policy_(policy) {}
    void setPolicy(Policy policy);

    // Seconds until the account and the address may try again (0: now).
    long long waitSeconds(const std::string& account, const std::string& address, Clock::time_point now = Clock::now());
    void recordFailure(const std::string& account, const std::string& address, Clock::time_point now = Clock::now());
    // A good password clears the account's failures (the address keeps its own).
    void recordSuccess(const std::string& account);

private:
    struct Record {
        int failures = 0;
        Clock::time_point last{};
        Clock::time_point lockedUntil{};
    };
    void fail(std::map<std::string, Record>& records, const std::string& key, int threshold, Clock::time_point now);
    long long wait(std::map<std::string, Record>& records, const std::string& key, Clock::time_point now);
    void prune(std::map<std::string, Record>& records, Clock::time_point now);

    std::mutex mutex_;
    Policy policy_;
    std::map<std::string, Record> accounts_;
    std::map<std::string, Record> addresses_;
};

class HashingGate {
public:
    // `concurrent` hashes at once; beyond that up to `waiting` callers wait, and the rest are
    // turned away.
    HashingGate(std::size_t concurrent, std::size_t waiting) : concurrent_(concurrent), waiting_(waiting) {}
    // The default for this machine: a quarter of the cores (at least one), 32 waiting.
    static HashingGate& shared();

    // Runs `work` when a place is free; false (without running it) when too many wait already.
    bool run(const std::function<void()>& work);
    std::size_t waiting()
    {
        std::lock_guard lock(mutex_);
        return queued_;
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t concurrent_;
    std::size_t waiting_;
    std::size_t running_ = 0;
    std::size_t queued_ = 0;
};

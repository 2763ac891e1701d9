#pragma once
// What keeps password guessing cheap for the server and slow for the guesser: a throttle of
// failed sign-ins per account and per client address, and a gate that bounds how many slow
// password hashes run at once (and how many wait), so hashing never takes every core or every
// request thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// Failed sign-ins slow the account they were for: after a few, the account waits a while before
// its next password check, longer with each further failure, and a right password clears them.
// An address is held back only when it fails for many distinct accounts (one shared address,
// such as loopback, serves many people, and one person's typos are one account however many
// there are). Unknown accounts are counted exactly as known ones, so the answers tell nothing
// about which e-mails exist.
//
// A sign-in takes its place before its password is checked and counts as a failure from then
// on; the check's outcome settles it. Parallel guesses therefore meet the limit as sequential
// ones do: no more checks start than the limit allows.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using ClockSource = std::function<Clock::time_point()>;

    struct Policy {
        int accountFailures = 5;  // failures of one account before it waits
        int addressAccounts = 50; // distinct accounts failing from one address before it waits
        std::chrono::seconds firstLock{30};     // doubles with each further failure...
        std::chrono::seconds longestLock{900};  // ...up to this
        std::chrono::seconds forgetAfter{3600}; // failures this old no longer count
    };

    // One sign-in's place from before its password check until the outcome is known. Unsettled
    // (the check never ran or threw), it gives its place back when it goes.
    class Attempt {
    public:
        Attempt() = default;
        Attempt(Attempt&& other) noexcept { *this = std::move(other); }
        Attempt& operator=(Attempt&& other) noexcept;
        Attempt(const Attempt&) = delete;
        Attempt& operator=(const Attempt&) = delete;
        ~Attempt();

        // Seconds until this account and address may try again; 0 when the check may go ahead.
        long long waitSeconds() const { return wait_; }
        bool admitted() const { return throttle_ != nullptr; }
        void failed();
        void succeeded();

    private:
        friend class SignInThrottle;
        SignInThrottle* throttle_ = nullptr;
        long long wait_ = 0;
        std::string account_;
        std::string address_;
        std::uint64_t accountSerial_ = 0;
        bool newAtAddress_ = false;
        Clock::time_point accountLockSet_{};
        Clock::time_point addressLockSet_{};
    };

    SignInThrottle() = default;
    explicit SignInThrottle(Policy policy) : policy_(policy) {}
    void setPolicy(Policy policy);
    // Where the throttle reads the time (empty: the steady clock).
    void setClock(ClockSource clock);

    // A place for one password check of `account` from `address`, or a refusal with its wait.
    Attempt begin(const std::string& account, const std::string& address);

private:
    enum class Outcome { Failed, Succeeded, NotChecked };
    struct AccountRecord {
        std::uint64_t serial = 0; // tells a record apart from a later one under the same key
        int failures = 0;         // settled failures and the checks under way
        int checking = 0;
        Clock::time_point last{};
        Clock::time_point lockedUntil{};
    };
    struct AddressRecord {
        std::map<std::string, Clock::time_point> accounts; // accounts failed (or being checked) here
        int checking = 0;
        Clock::time_point last{};
        Clock::time_point lockedUntil{};
    };

    void settle(Attempt& attempt, Outcome outcome);
    Clock::time_point now() const;
    Clock::time_point lockEnd(int count, int threshold, Clock::time_point now) const;
    static long long secondsLeft(Clock::time_point until, Clock::time_point now);
    void forgetStale(AddressRecord& record, Clock::time_point now) const;
    template <typename Records> void prune(Records& records, Clock::time_point now);

    std::mutex mutex_;
    Policy policy_;
    ClockSource clock_;
    std::uint64_t serials_ = 0;
    std::map<std::string, AccountRecord> accounts_;
    std::map<std::string, AddressRecord> addresses_;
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

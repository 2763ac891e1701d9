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
// An address is held back only when it fails for many distinct accounts (one shared address
// serves many people, and one person's typos are one account however many there are). Loopback
// addresses are never held back: every process of the machine can pick any 127.x.y.z, so such an
// address tells nothing of who asks, and holding it back would let any of them lock the real
// user out. Unknown accounts are counted exactly as known ones, so the answers tell nothing
// about which e-mails exist.
//
// A sign-in takes its place before its password is checked; the check's outcome settles it.
// While the checks under way for an account could use up the tries it has left, a further
// sign-in for it waits (up to `pendingWait`) for one of them to settle instead of being counted
// as failed: parallel guesses meet the limit as sequential ones do (no more checks start than
// the limit allows), and tills that sign in to one account at once are each checked.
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
        // How long a sign-in waits for the checks under way of its account (see above) before it
        // is told the server is busy.
        std::chrono::milliseconds pendingWait{5000};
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
        // Not admitted because the account's checks under way did not settle in time: no failure
        // of its own, the server is busy.
        bool busy() const { return busy_; }
        void failed();
        void succeeded();

    private:
        friend class SignInThrottle;
        SignInThrottle* throttle_ = nullptr;
        long long wait_ = 0;
        bool busy_ = false;
        bool addressCounted_ = false;
        std::string account_;
        std::string address_;
        std::uint64_t accountSerial_ = 0;
        bool newAtAddress_ = false;
        Clock::time_point addressLockSet_{};
    };

    SignInThrottle() = default;
    explicit SignInThrottle(Policy policy) : policy_(policy) {}
    void setPolicy(Policy policy);
    // Where the throttle reads the time (empty: the steady clock).
    void setClock(ClockSource clock);

    // A place for one password check of `account` from `address`, or a refusal with its wait
    // (or busy). May wait for the account's checks under way, see above.
    Attempt begin(const std::string& account, const std::string& address);
    // True for 127.0.0.0/8, ::1, their IPv4-mapped forms and "localhost".
    static bool isLoopback(const std::string& address);

private:
    enum class Outcome { Failed, Succeeded, NotChecked };
    struct AccountRecord {
        std::uint64_t serial = 0; // tells a record apart from a later one under the same key
        int failures = 0;         // settled failures
        int checking = 0;         // checks under way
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
    void settleLocked(Attempt& attempt, Outcome outcome);
    Clock::time_point now() const;
    Clock::time_point lockEnd(int count, int threshold, Clock::time_point now) const;
    static long long secondsLeft(Clock::time_point until, Clock::time_point now);
    void forgetStale(AddressRecord& record, Clock::time_point now) const;
    template <typename Records> void prune(Records& records, Clock::time_point now);

    std::mutex mutex_;
    std::condition_variable settled_;
    Policy policy_;
    ClockSource clock_;
    std::uint64_t serials_ = 0;
    std::map<std::string, AccountRecord> accounts_;
    std::map<std::string, AddressRecord> addresses_;
};

// Hashes wait in two lanes: a free place goes to the first lane's oldest caller, and to the
// second lane's only while the first is empty. Password checks of existing accounts (and so the
// real user's) go first, checks of e-mails no account has (which can only fail) second, so a
// flood of made-up e-mails cannot keep a real sign-in waiting.
class HashingGate {
public:
    enum class Lane { First, Second };

    // `concurrent` hashes at once; beyond that up to `waiting` callers of each lane wait, and the
    // rest are turned away.
    HashingGate(std::size_t concurrent, std::size_t waiting) : concurrent_(concurrent), waiting_(waiting) {}
    // The default for this machine: a quarter of the cores (at least one), 32 waiting in a lane.
    static HashingGate& shared();

    // Runs `work` when a place is free; false (without running it) when too many wait already.
    bool run(const std::function<void()>& work, Lane lane = Lane::First);
    std::size_t waiting()
    {
        std::lock_guard lock(mutex_);
        return queued_[0] + queued_[1];
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t concurrent_;
    std::size_t waiting_;
    std::size_t running_ = 0;
    std::size_t queued_[2] = {0, 0};
};

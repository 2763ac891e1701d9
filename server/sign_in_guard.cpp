#include "sign_in_guard.h"

#include "crypto.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace {
constexpr std::size_t kMaxRecords = 100000;
// Longer account names are kept by their digest, so a flood of huge made-up e-mails costs a few
// dozen bytes a record.
constexpr std::size_t kLongestKey = 64;

std::string keyOf(const std::string& account)
{
    if (account.size() <= kLongestKey) return account;
    return "sha256:" + ServerCrypto::toHex(ServerCrypto::sha256(account));
}
} // namespace

SignInThrottle::Attempt& SignInThrottle::Attempt::operator=(Attempt&& other) noexcept
{
    if (this == &other) return *this;
    if (throttle_) throttle_->settle(*this, Outcome::NotChecked);
    throttle_ = std::exchange(other.throttle_, nullptr);
    wait_ = other.wait_;
    busy_ = other.busy_;
    addressCounted_ = other.addressCounted_;
    account_ = std::move(other.account_);
    address_ = std::move(other.address_);
    accountSerial_ = other.accountSerial_;
    newAtAddress_ = other.newAtAddress_;
    addressLockSet_ = other.addressLockSet_;
    return *this;
}

SignInThrottle::Attempt::~Attempt()
{
    if (throttle_) throttle_->settle(*this, Outcome::NotChecked);
}

void SignInThrottle::Attempt::failed()
{
    if (throttle_) {
        throttle_->settle(*this, Outcome::Failed);
        throttle_ = nullptr;
    }
}

void SignInThrottle::Attempt::succeeded()
{
    if (throttle_) {
        throttle_->settle(*this, Outcome::Succeeded);
        throttle_ = nullptr;
    }
}

void SignInThrottle::setPolicy(Policy policy)
{
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

void SignInThrottle::setClock(ClockSource clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

SignInThrottle::Clock::time_point SignInThrottle::now() const
{
    return clock_ ? clock_() : Clock::now();
}

SignInThrottle::Clock::time_point SignInThrottle::lockEnd(int count, int threshold, Clock::time_point now) const
{
    const int doublings = std::clamp(count - threshold, 0, 20);
    const std::chrono::seconds grown(policy_.firstLock.count() * (1LL << doublings));
    return now + std::min(grown, policy_.longestLock);
}

long long SignInThrottle::secondsLeft(Clock::time_point until, Clock::time_point now)
{
    if (until <= now) return 0;
    return std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(until - now).count());
}

void SignInThrottle::forgetStale(AddressRecord& record, Clock::time_point now) const
{
    std::erase_if(record.accounts, [&](const auto& entry) { return now - entry.second > policy_.forgetAfter; });
}

template <typename Records> void SignInThrottle::prune(Records& records, Clock::time_point now)
{
    // Records with a check under way always stay: their attempts still settle against them.
    std::erase_if(records, [&](const auto& entry) {
        const auto& r = entry.second;
        return r.checking == 0 && r.lockedUntil <= now && now - r.last > policy_.forgetAfter;
    });
    // Still full (a flood of fresh names): drop the unlocked ones, then the rest.
    if (records.size() >= kMaxRecords)
        std::erase_if(records, [&](const auto& entry) { return entry.second.checking == 0 && entry.second.lockedUntil <= now; });
    if (records.size() >= kMaxRecords)
        std::erase_if(records, [](const auto& entry) { return entry.second.checking == 0; });
}

bool SignInThrottle::isLoopback(const std::string& address)
{
    std::string a = address;
    for (char& c : a)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (a == "localhost" || a == "::1" || a == "[::1]" || a == "0:0:0:0:0:0:0:1") return true;
    if (a.rfind("::ffff:", 0) == 0) a = a.substr(7);
    return a.rfind("127.", 0) == 0;
}

SignInThrottle::Attempt SignInThrottle::begin(const std::string& accountName, const std::string& addressName)
{
    const std::string account = keyOf(accountName);
    const bool loopback = isLoopback(addressName);
    const std::string address = keyOf(addressName);
    std::unique_lock lock(mutex_);
    Attempt attempt;
    const auto waitUntil = std::chrono::steady_clock::now() + policy_.pendingWait;

    Clock::time_point t;
    for (;;) {
        t = now();
        long long wait = 0;
        AccountRecord* record = nullptr;
        if (auto it = accounts_.find(account); it != accounts_.end()) {
            record = &it->second;
            if (record->checking == 0 && record->lockedUntil <= t && t - record->last > policy_.forgetAfter)
                record->failures = 0;
            wait = secondsLeft(record->lockedUntil, t);
        }
        if (!loopback)
            if (auto it = addresses_.find(address); it != addresses_.end()) {
                forgetStale(it->second, t);
                wait = std::max(wait, secondsLeft(it->second.lockedUntil, t));
            }
        // Refused before anything is stored: a locked account or address costs neither a check
        // nor a record.
        if (wait > 0) {
            attempt.wait_ = wait;
            return attempt;
        }
        // The checks under way could use up the tries left: this one waits for their outcome.
        if (record && record->checking > 0 && record->failures + record->checking >= policy_.accountFailures) {
            if (settled_.wait_until(lock, waitUntil) == std::cv_status::timeout
                && std::chrono::steady_clock::now() >= waitUntil) {
                attempt.busy_ = true;
                return attempt;
            }
            continue;
        }
        break;
    }

    if (accounts_.size() >= kMaxRecords && !accounts_.contains(account)) prune(accounts_, t);
    AccountRecord& a = accounts_[account];
    if (a.serial == 0) a.serial = ++serials_;
    ++a.checking;
    a.last = t;

    attempt.throttle_ = this;
    attempt.account_ = account;
    attempt.address_ = address;
    attempt.accountSerial_ = a.serial;
    if (loopback) return attempt;

    if (addresses_.size() >= kMaxRecords && !addresses_.contains(address)) prune(addresses_, t);
    AddressRecord& d = addresses_[address];
    const auto [entry, inserted] = d.accounts.try_emplace(account, t);
    if (!inserted) entry->second = t;
    ++d.checking;
    d.last = t;
    const int distinct = int(d.accounts.size());
    if (inserted && distinct >= policy_.addressAccounts) {
        d.lockedUntil = lockEnd(distinct, policy_.addressAccounts, t);
        attempt.addressLockSet_ = d.lockedUntil;
    }
    attempt.addressCounted_ = true;
    attempt.newAtAddress_ = inserted;
    return attempt;
}

void SignInThrottle::settle(Attempt& attempt, Outcome outcome)
{
    {
        std::lock_guard lock(mutex_);
        settleLocked(attempt, outcome);
    }
    settled_.notify_all();
}

void SignInThrottle::settleLocked(Attempt& attempt, Outcome outcome)
{
    const Clock::time_point t = now();
    const Clock::time_point never{};

    auto acc = accounts_.find(attempt.account_);
    // The record this attempt counted itself in (a right password may have cleared it since).
    const bool counted = acc != accounts_.end() && acc->second.serial == attempt.accountSerial_;
    if (counted) acc->second.checking = std::max(0, acc->second.checking - 1);
    switch (outcome) {
    case Outcome::Succeeded:
        if (acc != accounts_.end()) accounts_.erase(acc);
        break;
    case Outcome::Failed: {
        AccountRecord& r = accounts_[attempt.account_];
        if (r.serial == 0) r.serial = ++serials_;
        ++r.failures;
        r.last = t;
        if (r.failures >= policy_.accountFailures)
            r.lockedUntil = std::max(r.lockedUntil, lockEnd(r.failures, policy_.accountFailures, t));
        break;
    }
    case Outcome::NotChecked:
        break;
    }

    if (!attempt.addressCounted_) return;
    auto adr = addresses_.find(attempt.address_);
    if (adr == addresses_.end() && outcome != Outcome::Failed) return;
    if (adr == addresses_.end()) adr = addresses_.try_emplace(attempt.address_).first;
    AddressRecord& d = adr->second;
    d.checking = std::max(0, d.checking - 1);
    const bool undoLock = attempt.addressLockSet_ != never && d.lockedUntil == attempt.addressLockSet_;
    switch (outcome) {
    case Outcome::Succeeded:
        // A user who got in does not count against the address for the typos before.
        d.accounts.erase(attempt.account_);
        if (undoLock) d.lockedUntil = never;
        break;
    case Outcome::Failed: {
        const bool inserted = d.accounts.insert_or_assign(attempt.account_, t).second;
        d.last = t;
        const int distinct = int(d.accounts.size());
        // Only an account new to the address moves its lock: repeats of one are that account's
        // business.
        if ((inserted || attempt.newAtAddress_) && distinct >= policy_.addressAccounts)
            d.lockedUntil = std::max(d.lockedUntil, lockEnd(distinct, policy_.addressAccounts, t));
        break;
    }
    case Outcome::NotChecked:
        if (attempt.newAtAddress_) d.accounts.erase(attempt.account_);
        if (undoLock) d.lockedUntil = never;
        break;
    }
    if (d.accounts.empty() && d.checking == 0 && d.lockedUntil <= t) addresses_.erase(adr);
}

HashingGate& HashingGate::shared()
{
    static HashingGate gate(std::max(1u, std::thread::hardware_concurrency() / 4), 32);
    return gate;
}

bool HashingGate::run(const std::function<void()>& work, Lane lane)
{
    const std::size_t own = lane == Lane::First ? 0 : 1;
    {
        std::unique_lock lock(mutex_);
        // A second-lane caller also yields to first-lane callers waiting.
        auto free = [&] { return running_ < concurrent_ && (own == 0 || queued_[0] == 0); };
        if (!free()) {
            if (queued_[own] >= waiting_) return false;
            ++queued_[own];
            freed_.wait(lock, free);
            --queued_[own];
        }
        ++running_;
    }
    struct Leave {
        HashingGate* gate;
        ~Leave()
        {
            {
                std::lock_guard lock(gate->mutex_);
                --gate->running_;
            }
            // every waiter looks again: the first lane's go before the second's
            gate->freed_.notify_all();
        }
    } leave{this};
    work();
    return true;
}

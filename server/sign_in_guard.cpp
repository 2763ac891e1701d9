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
    account_ = std::move(other.account_);
    address_ = std::move(other.address_);
    accountSerial_ = other.accountSerial_;
    newAtAddress_ = other.newAtAddress_;
    accountLockSet_ = other.accountLockSet_;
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

SignInThrottle::Attempt SignInThrottle::begin(const std::string& accountName, const std::string& addressName)
{
    const std::string account = keyOf(accountName);
    const std::string address = keyOf(addressName);
    std::lock_guard lock(mutex_);
    const Clock::time_point t = now();
    Attempt attempt;

    long long wait = 0;
    if (auto it = accounts_.find(account); it != accounts_.end()) {
        AccountRecord& r = it->second;
        if (r.checking == 0 && r.lockedUntil <= t && t - r.last > policy_.forgetAfter) r.failures = 0;
        wait = secondsLeft(r.lockedUntil, t);
    }
    if (auto it = addresses_.find(address); it != addresses_.end()) {
        forgetStale(it->second, t);
        wait = std::max(wait, secondsLeft(it->second.lockedUntil, t));
    }
    // Refused before anything is stored: a locked account or address costs neither a check nor
    // a record.
    if (wait > 0) {
        attempt.wait_ = wait;
        return attempt;
    }

    if (accounts_.size() >= kMaxRecords && !accounts_.contains(account)) prune(accounts_, t);
    if (addresses_.size() >= kMaxRecords && !addresses_.contains(address)) prune(addresses_, t);

    AccountRecord& a = accounts_[account];
    if (a.serial == 0) a.serial = ++serials_;
    ++a.failures;
    ++a.checking;
    a.last = t;
    if (a.failures >= policy_.accountFailures) {
        a.lockedUntil = lockEnd(a.failures, policy_.accountFailures, t);
        attempt.accountLockSet_ = a.lockedUntil;
    }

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

    attempt.throttle_ = this;
    attempt.account_ = account;
    attempt.address_ = address;
    attempt.accountSerial_ = a.serial;
    attempt.newAtAddress_ = inserted;
    return attempt;
}

void SignInThrottle::settle(Attempt& attempt, Outcome outcome)
{
    std::lock_guard lock(mutex_);
    const Clock::time_point t = now();
    const Clock::time_point never{};

    auto acc = accounts_.find(attempt.account_);
    // The record this attempt counted itself in (a right password may have cleared it since).
    const bool counted = acc != accounts_.end() && acc->second.serial == attempt.accountSerial_;
    if (counted) --acc->second.checking;
    switch (outcome) {
    case Outcome::Succeeded:
        if (acc != accounts_.end()) accounts_.erase(acc);
        break;
    case Outcome::Failed: {
        if (!counted) {
            AccountRecord& fresh = accounts_[attempt.account_];
            if (fresh.serial == 0) fresh.serial = ++serials_;
            ++fresh.failures;
            acc = accounts_.find(attempt.account_);
        }
        AccountRecord& r = acc->second;
        r.last = t;
        if (r.failures >= policy_.accountFailures)
            r.lockedUntil = std::max(r.lockedUntil, lockEnd(r.failures, policy_.accountFailures, t));
        break;
    }
    case Outcome::NotChecked:
        if (counted) {
            AccountRecord& r = acc->second;
            r.failures = std::max(0, r.failures - 1);
            if (attempt.accountLockSet_ != never && r.lockedUntil == attempt.accountLockSet_) r.lockedUntil = never;
        }
        break;
    }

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

bool HashingGate::run(const std::function<void()>& work)
{
    {
        std::unique_lock lock(mutex_);
        if (running_ >= concurrent_) {
            if (queued_ >= waiting_) return false;
            ++queued_;
            freed_.wait(lock, [this] { return running_ < concurrent_; });
            --queued_;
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
            gate->freed_.notify_one();
        }
    } leave{this};
    work();
    return true;
}

#include "sign_in_guard.h"

#include <algorithm>
#include <thread>

namespace {
constexpr std::size_t kMaxRecords = 100000;
}

void SignInThrottle::setPolicy(Policy policy)
{
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

void SignInThrottle::fail(std::map<std::string, Record>& records, const std::string& key, int threshold,
                          Clock::time_point now)
{
    if (records.size() >= kMaxRecords) prune(records, now);
    Record& r = records[key];
    if (r.failures > 0 && now - r.last > policy_.forgetAfter) r = Record{};
    ++r.failures;
    r.last = now;
    if (r.failures >= threshold) {
        const int doublings = std::min(r.failures - threshold, 20);
        const std::chrono::seconds grown(policy_.firstLock.count() * (1LL << doublings));
        r.lockedUntil = now + std::min(grown, policy_.longestLock);
    }
}

long long SignInThrottle::wait(std::map<std::string, Record>& records, const std::string& key, Clock::time_point now)
{
    auto it = records.find(key);
    if (it == records.end() || it->second.lockedUntil <= now) return 0;
    const auto left = std::chrono::ceil<std::chrono::seconds>(it->second.lockedUntil - now);
    return std::max<long long>(1, left.count());
}

void SignInThrottle::prune(std::map<std::string, Record>& records, Clock::time_point now)
{
    for (auto it = records.begin(); it != records.end();)
        it = it->second.lockedUntil <= now && now - it->second.last > policy_.forgetAfter ? records.erase(it)
                                                                                           : std::next(it);
    // Still full (a flood of fresh names): drop the unlocked ones, then the oldest half.
    if (records.size() >= kMaxRecords)
        for (auto it = records.begin(); it != records.end();)
            it = it->second.lockedUntil <= now ? records.erase(it) : std::next(it);
    if (records.size() >= kMaxRecords) records.clear();
}

long long SignInThrottle::waitSeconds(const std::string& account, const std::string& address, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    return std::max(wait(accounts_, account, now), wait(addresses_, address, now));
}

void SignInThrottle::recordFailure(const std::string& account, const std::string& address, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    fail(accounts_, account, policy_.accountFailures, now);
    fail(addresses_, address, policy_.addressFailures, now);
}

void SignInThrottle::recordSuccess(const std::string& account)
{
    std::lock_guard lock(mutex_);
    accounts_.erase(account);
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

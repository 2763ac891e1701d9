#pragma once
// Accounts and sign-in (see store_accounts.cpp).
#include "sign_in_guard.h"
#include "store_part.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class WorkspaceSeed;

class AccountStore : public StorePart {
public:
    AccountStore(StoreDatabase& data, WorkspaceSeed& seed) : StorePart(data), seed_(seed) {}

    // Reads (or makes) the key of the enrolment codes kept beside the database file.
    void loadCodeKey(const std::string& dbPath);

    // A fresh single-use enrolment code (kept only as a keyed hash, valid for a day). A code
    // without an e-mail serves registration; one issued for an e-mail serves that account's
    // registration and its workspace setup, and nothing else.
    std::string issueEnrolmentCode(const std::optional<std::string>& email = std::nullopt);
    // A fresh password for the user with that e-mail; nullopt when there is none.
    std::optional<std::string> resetPassword(const std::string& email);

    // `clientAddress` is the peer's address, for the throttle of failed sign-ins.
    ApiReply login(const Json& body, const std::string& clientAddress = "127.0.0.1");
    void setSignInPolicy(const SignInThrottle::Policy& policy) { throttle_.setPolicy(policy); }
    // Where the sign-in throttle reads the time (empty: the steady clock).
    void setSignInClock(SignInThrottle::ClockSource clock) { throttle_.setClock(std::move(clock)); }
    // Password checks started by sign-ins so far.
    std::uint64_t passwordChecks() const { return passwordChecks_.load(std::memory_order_relaxed); }
    ApiReply registerFirm(const Json& body);
    ApiReply forgotPassword(const Json& body);
    ApiReply companySetup(const Json& body);

private:
    // Marks the code used, inside the caller's transaction, when it is known, unused and
    // unexpired, and returns it; nullopt for any other code.
    struct EnrolmentCode {
        std::int64_t id = 0;
        std::optional<std::string> email;
    };
    std::optional<EnrolmentCode> consumeEnrolmentCode(const std::string& code, std::int64_t now);
    std::string codeHash(const std::string& code) const;
    void recordFailedCode();
    Json userRecord(std::int64_t userId);

    WorkspaceSeed& seed_;
    std::string codeKey_;
    SignInThrottle throttle_;
    std::atomic<std::uint64_t> passwordChecks_{0};
};

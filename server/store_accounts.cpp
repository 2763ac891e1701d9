// Accounts and sign-in: enrolment codes (kept only as keyed hashes), passwords, sign-in with its
// throttle, registration of a firm, password recovery and the setup of a new workspace.
#include "store_accounts.h"

#include "crypto.h"
#include "name_rules.h"
#include "request_checks.h"
#include "store_seed.h"
#include "store_util.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace StoreUtil;
using ServerDb::Transaction;
using ServerDb::Statement;

namespace {
constexpr std::int64_t kCodeLifetimeSeconds = 24 * 3600;
constexpr int kCodeDigits = 8;
constexpr int kMaxFailedCodes = 10;

// A password check for an unknown e-mail costs as much as one for a known one.
const std::string& dummyPasswordHash()
{
    static const std::string hash = ServerCrypto::hashPassword("not-a-password");
    return hash;
}

bool plausibleEmail(const std::string& email)
{
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() && email.size() <= 254
        && email.find_first_of(" \t\r\n") == std::string::npos;
}

// Texts from outside printed on the operator's console lose their control characters.
std::string printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7f) out.push_back(char(c));
    return out;
}

struct Jurisdiction {
    const char* value;
    const char* currency;
};
constexpr Jurisdiction kJurisdictions[] = {
    {"UAE", "AED"}, {"India", "INR"}, {"Oman", "OMR"}, {"US", "USD"}};
} // namespace

std::string AccountStore::codeHash(const std::string& code) const
{
    return ServerCrypto::toHex(ServerCrypto::hmacSha256(codeKey_, "kestrova-enrolment:" + code));
}

void AccountStore::loadCodeKey(const std::string& dbPath)
{
    // The key lives beside the database, readable by its owner only: the database file alone
    // then tells nothing about the outstanding codes (8 digits are quickly searched otherwise).
    const std::string keyPath = dbPath + ".codekey";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buf[128];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            ::close(fd);
            std::vector<std::uint8_t> key;
            if (n > 0 && ServerCrypto::fromHex(trim(std::string_view(buf, std::size_t(n))), key) && key.size() >= 32) {
                codeKey_.assign(key.begin(), key.end());
                return;
            }
            throw ServerDb::DbError("the enrolment key file " + keyPath + " is damaged");
        }
        const int out = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0) {
            if (errno == EEXIST) continue; // written meanwhile by another process: read it
            throw ServerDb::DbError("cannot write the enrolment key file " + keyPath + ": " + std::strerror(errno),
                                    SQLITE_CANTOPEN, errno);
        }
        const std::string hex = ServerCrypto::toHex(ServerCrypto::randomBytes(32)) + "\n";
        errno = 0;
        const bool written = ::write(out, hex.data(), hex.size()) == ssize_t(hex.size()) && ::fsync(out) == 0;
        const int writeErrno = written ? 0 : errno != 0 ? errno : ENOSPC; // a short write: no room
        ::close(out);
        if (!written) {
            ::unlink(keyPath.c_str()); // a part of a key is no key: the next start writes it anew
            throw ServerDb::DbError("cannot write the enrolment key file " + keyPath + ": " + std::strerror(writeErrno),
                                    SQLITE_IOERR, writeErrno);
        }
    }
    throw ServerDb::DbError("cannot read the enrolment key file " + keyPath);
}

std::string AccountStore::issueEnrolmentCode(const std::optional<std::string>& email)
{
    const std::optional<std::string> forEmail = email ? std::optional(lower(trim(*email))) : std::nullopt;
    WriteLock lock(*this);
    const std::int64_t now = nowSeconds();
    for (;;) {
        const std::string code = ServerCrypto::generateDigits(kCodeDigits);
        Transaction tx(writer());
        auto exists = db().cached("SELECT 1 FROM enrolment_codes WHERE code_hash = ?");
        exists.bind(1, codeHash(code));
        if (exists.step()) continue; // the transaction rolls back; draw again
        db().cached("DELETE FROM enrolment_codes WHERE expires_at < ?").bind(1, now).run();
        auto st = db().cached(
            "INSERT INTO enrolment_codes(code_hash, created_at, expires_at, email) VALUES(?,?,?,?)");
        st.bind(1, codeHash(code)).bind(2, now).bind(3, now + kCodeLifetimeSeconds).bind(4, forEmail);
        st.run();
        db().cached("INSERT INTO meta(key, value) VALUES('failed_codes', '0') "
                   "ON CONFLICT(key) DO UPDATE SET value = '0'").run();
        tx.commit();
        return code;
    }
}

std::optional<AccountStore::EnrolmentCode> AccountStore::consumeEnrolmentCode(const std::string& code,
                                                                           std::int64_t now)
{
    std::optional<EnrolmentCode> found;
    {
        auto st = db().cached("SELECT id, email FROM enrolment_codes "
                             "WHERE code_hash = ? AND used_at IS NULL AND expires_at >= ?");
        st.bind(1, codeHash(trim(code))).bind(2, now);
        if (!st.step()) return std::nullopt;
        found = EnrolmentCode{st.int64(0), st.isNull(1) ? std::nullopt : std::optional(st.text(1))};
    }
    db().cached("UPDATE enrolment_codes SET used_at = ? WHERE id = ?").bind(1, now).bind(2, found->id).run();
    return found;
}

void AccountStore::recordFailedCode()
{
    Transaction tx(writer());
    db().cached("INSERT INTO meta(key, value) VALUES('failed_codes', '1') "
               "ON CONFLICT(key) DO UPDATE SET value = CAST(value AS INTEGER) + 1").run();
    auto st = db().cached("SELECT CAST(value AS INTEGER) FROM meta WHERE key = 'failed_codes'");
    const std::int64_t failed = st.step() ? st.int64(0) : 0;
    bool withdrawn = false;
    if (failed >= kMaxFailedCodes) {
        db().cached("UPDATE enrolment_codes SET used_at = ? WHERE used_at IS NULL").bind(1, nowSeconds()).run();
        withdrawn = db().changes() > 0;
        db().cached("UPDATE meta SET value = '0' WHERE key = 'failed_codes'").run();
    }
    tx.commit();
    if (withdrawn)
        notice("Too many wrong enrolment codes: the outstanding codes were withdrawn. "
               "Issue a new one with: kestrova_server otp");
}

std::optional<std::string> AccountStore::resetPassword(const std::string& email)
{
    WriteLock lock(*this);
    const std::string password = ServerCrypto::generatePassword();
    const std::string hash = ServerCrypto::hashPassword(password);
    Transaction tx(writer());
    auto st = db().cached("UPDATE users SET password_hash = ? WHERE email = ?");
    st.bind(1, hash).bind(2, lower(trim(email)));
    st.run();
    if (db().changes() != 1) return std::nullopt;
    tx.commit();
    return password;
}

Json AccountStore::userRecord(std::int64_t userId)
{
    auto st = db().cached(
        "SELECT u.id, u.name, u.email, u.role, u.status, w.company_name, w.currency, w.vat_number, w.dataid "
        "FROM users u JOIN workspaces w ON w.id = u.workspace_id WHERE u.id = ?");
    st.bind(1, userId);
    Json user = Json::object();
    if (!st.step()) return user;
    user["id"] = st.int64(0);
    user["name"] = st.text(1);
    user["email"] = st.text(2);
    user["role"] = st.text(3);
    user["status"] = st.int64(4);
    user["company_name"] = st.text(5);
    user["currency"] = st.text(6);
    user["vat_number"] = st.text(7);
    user["dataid"] = st.text(8);
    return user;
}

namespace {
ApiReply busy()
{
    return ApiReply::failure(503, "The server is busy checking passwords. Please try again in a moment.");
}
} // namespace

ApiReply AccountStore::login(const Json& body, const std::string& clientAddress)
{
    const std::string email = lower(trim(textOr(body, "email")));
    const std::string password = textOr(body, "password");
    if (email.empty() || password.empty()) return ApiReply::failure(400, "E-mail and password are required.");
    // The attempt takes its place in the throttle before the slow check, so parallel guesses
    // cannot all start before the first of them is counted. Locked accounts and addresses are
    // answered before any hashing, so guessing costs the server nothing while the lock lasts; an
    // unknown e-mail is throttled and checked exactly like a known one.
    SignInThrottle::Attempt attempt = throttle_.begin(email, clientAddress);
    if (attempt.busy()) return busy();
    if (!attempt.admitted()) {
        const long long wait = attempt.waitSeconds();
        return ApiReply::failure(429, "Too many failed sign-ins. Please try again in " + std::to_string(wait)
                                          + (wait == 1 ? " second." : " seconds."));
    }
    std::optional<std::int64_t> userId;
    std::string hash;
    {
        ReadLease read(*this);
        auto st = db().cached("SELECT id, password_hash FROM users WHERE email = ?");
        st.bind(1, email);
        if (st.step()) {
            userId = st.int64(0);
            hash = st.text(1);
        }
    }
    // The slow check runs without the lock and through the hashing gate, so other requests go on
    // meanwhile. An existing account's check goes ahead of checks for e-mails no account has,
    // so a flood of made-up e-mails never keeps a real user waiting. Turned away by the gate, an
    // existing account's attempt gives its place back as it goes (the server is busy); one for
    // an e-mail no account has is a failed sign-in however it is checked, and is answered so
    // without its stand-in check.
    bool matches = false;
    const auto lane = userId ? HashingGate::Lane::First : HashingGate::Lane::Second;
    if (!HashingGate::shared().run(
            [&] {
                passwordChecks_.fetch_add(1, std::memory_order_relaxed);
                matches = ServerCrypto::verifyPassword(password, userId ? hash : dummyPasswordHash());
            },
            lane)) {
        if (userId) return busy();
        attempt.failed();
        return ApiReply::failure(401, "Invalid email or password.");
    }
    if (!userId || !matches) {
        attempt.failed();
        return ApiReply::failure(401, "Invalid email or password.");
    }
    attempt.succeeded();
    Json reply = Json::object();
    reply["success"] = true;
    {
        ReadLease read(*this);
        reply["user"] = userRecord(*userId);
    }
    return ApiReply::ok(std::move(reply));
}

ApiReply AccountStore::registerFirm(const Json& body)
{
    const std::string name = trim(textOr(body, "name"));
    const std::string email = lower(trim(textOr(body, "email")));
    const std::string company = trim(textOr(body, "company_name"));
    const std::string code = trim(textOr(body, "otp"));
    for (const char* key : {"name", "company_name"})
        if (auto refused = NameRules::check(body, key, RequestChecks::kShortText))
            return ApiReply::failure(400, *refused);
    if (auto refused = RequestChecks::checkText(body, "otp", RequestChecks::kShortText))
        return ApiReply::failure(400, *refused);
    if (name.empty()) return ApiReply::failure(400, "Full name is required.");
    if (!plausibleEmail(email)) return ApiReply::failure(400, "A valid e-mail is required.");
    if (code.empty()) return ApiReply::failure(400, "The verification code is required.");

    const std::string password = ServerCrypto::generatePassword();
    std::string hash;
    // Behind the sign-ins of existing accounts: a flood of registrations cannot hold them up.
    if (!HashingGate::shared().run([&] { hash = ServerCrypto::hashPassword(password); }, HashingGate::Lane::Second))
        return busy();
    const std::string dataid = ServerCrypto::toHex(ServerCrypto::randomBytes(16));
    const std::int64_t now = nowSeconds();

    WriteLock lock(*this);
    {
        Transaction tx(writer());
        if (const auto matched = consumeEnrolmentCode(code, now)) {
            // From here on every refusal keeps the code used: one code answers one question.
            if (matched->email && *matched->email != email) {
                tx.commit();
                return ApiReply::failure(403, "This verification code was issued for another e-mail.");
            }
            auto taken = db().cached("SELECT 1 FROM users WHERE email = ?");
            taken.bind(1, email);
            if (taken.step()) {
                tx.commit();
                return ApiReply::failure(409, "This e-mail is already registered.");
            }
            auto ws = db().cached("INSERT INTO workspaces(dataid, company_name, created_at) VALUES(?,?,?)");
            ws.bind(1, dataid).bind(2, company).bind(3, now);
            ws.run();
            const std::int64_t workspaceId = db().lastInsertId();
            auto user = db().cached("INSERT INTO users(workspace_id, name, email, role, status, password_hash, "
                                    "created_at) VALUES(?,?,?,'Admin',0,?,?)");
            user.bind(1, workspaceId).bind(2, name).bind(3, email).bind(4, hash).bind(5, now);
            user.run();
            tx.commit();
            Json reply = Json::object();
            reply["success"] = true;
            reply["message"] = "Workspace registered. Sign in with the generated password, then set it up.";
            reply["generated_password"] = password;
            return ApiReply::ok(std::move(reply));
        }
    }
    recordFailedCode();
    return ApiReply::failure(403, "Invalid or expired verification code.");
}

ApiReply AccountStore::forgotPassword(const Json& body)
{
    const std::string email = lower(trim(textOr(body, "email")));
    if (!plausibleEmail(email)) return ApiReply::failure(400, "A valid e-mail is required.");
    {
        ReadLease read(*this);
        auto st = db().cached("SELECT 1 FROM users WHERE email = ?");
        st.bind(1, email);
        if (st.step())
            notice("Password reset asked for " + printable(email)
                   + ". Issue a new password with: kestrova_server reset-password " + printable(email));
    }
    // The same answer whether or not the address is known.
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "If this e-mail belongs to a workspace user, the server's operator can issue a new "
                       "password for it. Please contact your administrator.";
    return ApiReply::ok(std::move(reply));
}

ApiReply AccountStore::companySetup(const Json& body)
{
    const Json* userIdValue = member(body, "user_id");
    const std::optional<std::int64_t> userId = userIdValue ? idFromJson(*userIdValue) : std::nullopt;
    const std::string company = trim(textOr(body, "company_name"));
    const std::string country = trim(textOr(body, "country"));
    const std::string address = trim(textOr(body, "address"));
    const std::string vat = trim(textOr(body, "vat_number"));
    const std::string code = trim(textOr(body, "otp"));
    if (auto refused = NameRules::check(body, "company_name", RequestChecks::kShortText))
        return ApiReply::failure(400, *refused);
    for (const char* key : {"country", "vat_number", "otp"})
        if (auto refused = RequestChecks::checkText(body, key, RequestChecks::kShortText))
            return ApiReply::failure(400, *refused);
    if (auto refused = RequestChecks::checkText(body, "address", RequestChecks::kLongText))
        return ApiReply::failure(400, *refused);
    if (!userId) return ApiReply::failure(400, "The user id is required.");
    if (company.empty()) return ApiReply::failure(400, "The company name is required.");
    const Jurisdiction* jurisdiction = nullptr;
    for (const Jurisdiction& j : kJurisdictions)
        if (country == j.value) jurisdiction = &j;
    if (!jurisdiction) return ApiReply::failure(400, "Unknown jurisdiction: choose UAE, India, Oman or US.");
    if (code.empty()) return ApiReply::failure(400, "The workspace passcode is required.");

    WriteLock lock(*this);
    {
        Transaction tx(writer());
        if (const auto matched = consumeEnrolmentCode(code, nowSeconds())) {
            // A setup code names the account it is for, so a code cannot set up another user's
            // workspace; every refusal keeps the code used, so one code cannot probe users.
            auto st = db().cached("SELECT workspace_id, status, email FROM users WHERE id = ?");
            st.bind(1, *userId);
            const bool known = st.step();
            if (!known || !matched->email || *matched->email != st.text(2)) {
                tx.commit();
                return ApiReply::failure(403, "This workspace passcode was not issued for this account. Ask the "
                                              "server's operator for a passcode for your e-mail.");
            }
            const std::int64_t workspaceId = st.int64(0);
            if (st.int64(1) != 0) {
                tx.commit();
                return ApiReply::failure(409, "This workspace is already set up.");
            }
            auto ws = db().cached("UPDATE workspaces SET company_name = ?, country = ?, address = ?, "
                                  "vat_number = ?, currency = ? WHERE id = ?");
            ws.bind(1, company).bind(2, country).bind(3, address).bind(4, vat).bind(5, jurisdiction->currency)
                .bind(6, workspaceId);
            ws.run();
            seed_.provisionWorkspace(workspaceId, country, address, vat, jurisdiction->currency, false);
            db().cached("UPDATE users SET status = 1 WHERE id = ?").bind(1, *userId).run();
            tx.commit();
            Json reply = Json::object();
            reply["success"] = true;
            reply["message"] = "Workspace initialized.";
            reply["user"] = userRecord(*userId);
            return ApiReply::ok(std::move(reply));
        }
    }
    recordFailedCode();
    return ApiReply::failure(403, "Invalid or expired workspace passcode.");
}

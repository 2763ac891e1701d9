/*
 * Gives each part of the store one shared StoreDatabase and reaches it only through protected
 * forwarders: the readers and writer handles, tenant resolution, workspace rules, list hints,
 * notices and the read and write locks. Parts derive from it, as MasterStore does, and pass the
 * database to its constructor.
 */
#pragma once
// What each part of the store (accounts, documents, inventory …) stands on: the shared database
// handle, reached through the same few words in every part.
#include "store_database.h"
#include "store_types.h"

class StorePart {
public:
    StorePart(const StorePart&) = delete;
    StorePart& operator=(const StorePart&) = delete;

protected:
    explicit StorePart(StoreDatabase& data) : data_(data) {}
    // Being protected and non-virtual, the destructor keeps a part from being deleted through a
    // StorePart pointer.
    ~StorePart() = default;

    using Tenant = StoreDatabase::Tenant;
    class WriteLock : public StoreDatabase::WriteLock {
    public:
        // Taking the part lets derived code write `WriteLock lock(*this);` without touching data_,
        // as lookupVoucher does with ReadLease.
        explicit WriteLock(StorePart& part) : StoreDatabase::WriteLock(part.data_) {}
    };
    class ReadLease : public StoreDatabase::ReadLease {
    public:
        explicit ReadLease(StorePart& part) : StoreDatabase::ReadLease(part.data_) {}
    };

    ServerDb::Database& db() { return data_.db(); }
    ServerDb::Database& writer() { return data_.writer(); }
    std::uint64_t writesSoFar() const { return data_.writes(); }
    // Returns the refusal to send back, or nullopt once `out` is filled, so callers write `if
    // (auto refused = resolveTenant(...)) return *refused;`.
    std::optional<ApiReply> resolveTenant(std::string_view dataid, Tenant& out) { return data_.resolveTenant(dataid, out); }
    std::optional<ApiReply> resolveBodyTenant(const Json& body, const std::optional<std::string>& queryDataid, Tenant& out)
    {
        return data_.resolveBodyTenant(body, queryDataid, out);
    }
    RequestChecks::Workspace workspaceRules(const Tenant& tenant) { return data_.workspaceRules(tenant); }
    std::string workspaceCurrency(const Tenant& tenant) { return data_.workspaceCurrency(tenant); }
    std::atomic<std::size_t>& listHint(const char* kind, std::int64_t workspaceId) { return data_.listHint(kind, workspaceId); }
    void notice(const std::string& text) const { data_.notice(text); }

    // Held by reference, so the StoreDatabase must outlive every part built on it.
    StoreDatabase& data_;
};

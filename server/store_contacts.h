/*
 * Declares the store part that lists a workspace's ledgers and its customers or suppliers and adds
 * new contacts, each call naming its workspace by key.
 */
#pragma once
// Contacts and the ledgers (see store_contacts.cpp).
#include "store_part.h"

#include <optional>
#include <string>
#include <string_view>

class ContactStore : public StorePart {
public:
    explicit ContactStore(StoreDatabase& data) : StorePart(data) {}

    ApiReply listLedgers(std::string_view dataid);
    ApiReply listContacts(std::string_view dataid, std::string_view type);
    ApiReply saveContact(const Json& body, const std::optional<std::string>& queryDataid);
};

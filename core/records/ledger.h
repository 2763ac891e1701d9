#pragma once
// A ledger of the workspace's chart of accounts as "/api/masters/ledgers" lists it (contacts are
// ledgers too: customers in Sundry Debtors, suppliers in Sundry Creditors). Read once from the
// server's row; the texts keep the JSON's text form (12 -> "12") and remember which keys the row
// had, because the screens fall back from one key to another only when the first is absent or
// null ("ledger_code" else "code", "name" else "company_name", "group_type" else "type").
#include "json/json.h"
#include "money/money.h"
#include "records/record_list.h"

#include <QString>
#include <optional>

struct Ledger {
    // The keys a row held with a value other than null.
    enum Key : quint32 {
        Name = 1u << 0,
        CompanyName = 1u << 1,
        Code = 1u << 2,
        LedgerCode = 1u << 3,
        CustCode = 1u << 4,
        GroupType = 1u << 5,
        Type = 1u << 6,
        GroupName = 1u << 7,
        Phone = 1u << 8,
        Mobile = 1u << 9,
        VatNumber = 1u << 10,
        Trn = 1u << 11,
        Status = 1u << 12,
        Email = 1u << 13,
        Address = 1u << 14,
    };

    Json id;              // as the row gives it; null when absent
    QString name;
    QString companyName;  // company_name
    QString code;         // code (what the counter and quick customers number a customer by)
    QString ledgerCode;   // ledger_code (the chart of accounts' code)
    QString custCode;     // cust_code
    QString groupType;    // group_type: Asset, Liability, Equity, Income, Expense
    QString type;         // type
    QString groupName;    // group_name: "Sundry Debtors", "Bank Accounts"...
    QString phone;
    QString mobile;
    QString email;
    QString vatNumber;    // vat_number
    QString trn;
    QString address;      // line breaks kept
    QString status;
    Money currentBalance; // current_balance, debits positive; 0 when absent or no number
    quint32 present = 0;  // Key bits
    bool object = true;   // false for a row that is no JSON object (it has no fields)
    bool local = false;   // "local": true, a customer saved at the counter without a server id

    static Ledger fromJson(const Json& row);
    // One record per row, in list order (a row that is no object too, so positions stay).
    static RecordList<Ledger> decodeList(const JsonList& rows);
    // The same as a shared list.
    static SharedRecords<Ledger> decodeShared(const JsonList& rows) { return makeSharedRecords(decodeList(rows)); }
    // A reply of the ledgers list read from its UTF-8 text without the JSON of its rows: `text` is
    // what JsonUtil::read makes of the text, except that the reply object's "data" list is an
    // empty list there, and `list` holds the records decodeList gives for that list's rows when
    // the reply is a success whose "data" is a list (else nothing). A text of at least
    // `inPiecesFrom` bytes has its rows read in runs on several threads (the same reading).
    using ReplyReading = RecordReplyReading<Ledger>;
    static ReplyReading readReply(const QByteArray& text, qsizetype inPiecesFrom = JsonUtil::kParseInPiecesBytes);
    bool operator==(const Ledger&) const = default;

    bool has(Key key) const { return (present & key) != 0; }
    // The id when it is a JSON integer.
    std::optional<qint64> integerId() const;
    // The id when it is an integer or a text that reads as one (blanks around it allowed).
    std::optional<qint64> numericId() const;

    // The fallbacks the screens read: `first` when the row had it, else `second`.
    const QString& nameOrCompany() const { return has(Name) ? name : companyName; }
    const QString& vatOrTrn() const { return has(VatNumber) ? vatNumber : trn; }
    const QString& groupNameOrType() const { return has(GroupName) ? groupName : type; }
    // The counter's keys: code else cust_code, phone else mobile.
    const QString& customerCode() const { return has(Code) ? code : custCode; }
    const QString& customerPhone() const { return has(Phone) ? phone : mobile; }
};

#pragma once
// What the sales invoice form and the purchase bill form hold alike, apart from their widgets: the
// arguments the shell opens them with, the item rows (never fewer than one), the sums of the rows'
// cents, the due date their payment terms give and the exchange rate a document is posted at.
#include "workspace/workspace.h"
#include "vouchers/voucher_amounts.h"
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The arguments of an open voucher form. Absent lists and rates are read as empty ones.
struct VoucherFormArguments {
    using Callback = std::function<void()>;

    VoucherFormArguments() = default;
    VoucherFormArguments(const Json& user, const SharedItems& items, const SharedRecords<Ledger>& ledgers,
                         const SharedBranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                         const SharedExchangeRates& exchangeRates, Callback onSaved, Callback onCancel);
    // The workspace's lists (shared, never copied), base currency and exchange rates, which stay the
    // ones the workspace fills in place.
    VoucherFormArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                         Callback onCancel)
        : VoucherFormArguments(user, workspace.items, workspace.ledgers, workspace.branches, activeBranchId,
                               workspace.baseCurrency, workspace.exchangeRates, std::move(onSaved), std::move(onCancel))
    {
    }

    Json user;
    SharedItems items = makeSharedRecords<Item>();
    SharedRecords<Ledger> ledgers = makeSharedRecords<Ledger>();
    SharedBranchList branches = std::make_shared<BranchList>();
    QString activeBranchId;
    QString baseCurrency;
    SharedExchangeRates exchangeRates = std::make_shared<ExchangeRates>();
    Callback onSaved;
    Callback onCancel;

    // The signed-in user's "dataid", null when the user record has none.
    Json dataid() const;
    // The rate the rates give `currency`, 1.0 when they give it none.
    double exchangeRate(const QString& currency) const;
    // Run the callback, when there is one, from a copy (it may replace these arguments).
    void saved() const;
    void cancelled() const;
};

// The sums of a document's rows: each row's net and tax in whole cents (as its amount shows
// them), added up.
struct VoucherFormTotals {
    Money net;   // N
    Money vat;   // V
    Money gross; // G = N + V

    // `lineOf(row)` gives each row's line.
    template <class Row, class LineOf>
    static VoucherFormTotals of(const std::vector<Row>& rows, LineOf lineOf)
    {
        VoucherFormTotals t;
        for (const Row& r : rows) {
            const VoucherAmounts::Line line = lineOf(r);
            t.net += Money::fromCents(line.netCents);
            t.vat += Money::fromCents(line.taxCents);
        }
        t.gross = t.net + t.vat;
        return t;
    }
};

// The due date of a document dated `date` on `terms`: N days later for "Net N" with N one of
// `netDays`, the same day for anything else (due on receipt).
QDateTime voucherDueDate(const QDateTime& date, const QString& terms, std::initializer_list<int> netDays);

// The item rows of a voucher form, in the order shown. A row type with a `key` member gets a key of
// its own on being added (1, 2, ...: never reused while the form lives), so a result that comes
// back later finds its row however rows were added or removed meanwhile. Row holds
// `std::optional<qint64> itemId`.
template <class Row>
class VoucherFormRows {
public:
    // One empty row to start with.
    VoucherFormRows() { add(); }

    const std::vector<Row>& all() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool has(int index) const { return index >= 0 && index < int(m_rows.size()); }
    // The row at `index`; nullptr outside the rows.
    Row* at(int index) { return has(index) ? &m_rows[size_t(index)] : nullptr; }
    const Row* at(int index) const { return has(index) ? &m_rows[size_t(index)] : nullptr; }

    // A new empty row at the end.
    Row& add()
    {
        Row r;
        if constexpr (requires { r.key; })
            r.key = m_nextKey++;
        m_rows.push_back(r);
        return m_rows.back();
    }
    // Removes the row at `index`, only while more than one row is left. True when it did.
    bool remove(int index)
    {
        if (m_rows.size() <= 1 || !has(index))
            return false;
        m_rows.erase(m_rows.begin() + index);
        return true;
    }
    // The index of the row with this key, -1 when it is gone.
    int indexOfKey(quint64 key) const
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].key == key)
                return int(i);
        return -1;
    }
    bool allHaveItems() const
    {
        for (const Row& r : m_rows)
            if (!r.itemId)
                return false;
        return true;
    }

private:
    std::vector<Row> m_rows;
    quint64 m_nextKey = 1;
};

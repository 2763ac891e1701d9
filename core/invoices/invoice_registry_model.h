#pragma once
// The invoices registry's list rule without widgets: which vouchers of the workspace's list it
// shows (the sales vouchers of the active branch whose customer or number holds the search, in
// any letter case), and the same rule at a workspace's size: what it compares is read from each
// record once, when the list is set, so a keystroke only compares texts and yields positions.
#include "records/voucher.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <vector>

namespace InvoiceRegistryModel {

// The type name holds "sales" in any letter case.
bool isSalesVoucher(const Voucher& voucher);
// A sales voucher of the branch ("all": of every branch; else its branch id is that very text)
// whose customer name or number holds the search (lower-cased, not trimmed).
bool isListed(const Voucher& voucher, const QString& activeBranchId, const QString& searchQuery);

class RowFilter {
public:
    // Reads the keys of every record of the list; the rows are empty until apply().
    void setVouchers(SharedVouchers vouchers);
    const SharedVouchers& vouchers() const { return m_vouchers; }
    // The record at `index` now reads as `shown` (an edited copy shown in its place): its keys are
    // read again, and the next apply() compares the whole list.
    void setRecord(std::size_t index, const Voucher& shown);
    // The positions in the list of the records isListed() keeps, in list order. A search that only
    // adds to the last one (the new text holds the old, the branch the same) looks only among the
    // rows the last one kept.
    const std::vector<std::size_t>& apply(const QString& activeBranchId, const QString& searchQuery);
    const std::vector<std::size_t>& rows() const { return m_rows; }
    // How many records the last apply() compared (for tests: a narrowing search compares fewer).
    std::size_t compared() const { return m_compared; }

private:
    // A searched text as compared: an ASCII text as it is, compared without regard to case (which
    // for ASCII is what lower-casing both sides does, and costs no copy of the text); any other
    // text lower-cased once.
    struct SearchText {
        QString text;
        bool ascii = false;
        bool holds(const QString& lowerQuery, bool queryAscii) const;
    };
    struct Keys {
        bool sale = false;
        bool branchIsText = false;
        int customer = -1; // into m_customers
        QString branchId;
        SearchText number;
    };
    static SearchText searchText(const QString& text);
    Keys keysOf(const Voucher& voucher);
    bool passes(std::size_t row, const QString& lowerQuery, bool queryAscii);

    // A workspace has far fewer customers than invoices: each name is compared once a search.
    std::vector<SearchText> m_customers;
    QHash<QString, int> m_customerIds;
    std::vector<signed char> m_customerHits; // of the search under way: -1 not yet compared

    SharedVouchers m_vouchers;
    std::vector<Keys> m_keys;
    std::vector<std::size_t> m_rows;
    bool m_applied = false;
    QString m_branch, m_query;
    std::size_t m_compared = 0;
};

} // namespace InvoiceRegistryModel

/*
 * Decides which sales vouchers the invoices registry lists for a branch and a search, either one
 * voucher at a time through isListed or for a whole list through RowFilter. RowFilter reads each
 * record's keys when the list is set, storing each distinct customer name once. apply() compares
 * those keys with the lower-cased search, caches each customer's result for that search, and
 * reuses the last rows when the new search only narrows the last one.
 */
#include "invoices/invoice_registry_model.h"

namespace InvoiceRegistryModel {

namespace {
bool branchPasses(bool branchIsText, const QString& branchId, const QString& activeBranchId)
{
    // Plain value equality: a missing branch counts as "all", and only a text equals the id.
    return activeBranchId == QLatin1String("all") || (branchIsText && branchId == activeBranchId);
}
} // namespace

bool isSalesVoucher(const Voucher& voucher) { return voucher.has(Voucher::Sale); }

bool isListed(const Voucher& voucher, const QString& activeBranchId, const QString& searchQuery)
{
    if (!isSalesVoucher(voucher) || !branchPasses(voucher.has(Voucher::BranchIdIsText), voucher.branchId, activeBranchId))
        return false;
    const QString q = searchQuery.toLower();
    if (q.isEmpty())
        return true;
    // A substring test in any letter case, made by lower-casing both sides.
    return voucher.customerName.toLower().contains(q) || voucher.voucherNo.toLower().contains(q);
}

namespace {
bool isAsciiText(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

RowFilter::SearchText RowFilter::searchText(const QString& text)
{
    SearchText t;
    t.ascii = isAsciiText(text);
    t.text = t.ascii ? text : text.toLower();
    return t;
}

bool RowFilter::SearchText::holds(const QString& lowerQuery, bool queryAscii) const
{
    // A lower-cased ASCII text holds only ASCII: a query with any other letter is not in it.
    if (ascii)
        return queryAscii && text.contains(lowerQuery, Qt::CaseInsensitive);
    return text.contains(lowerQuery);
}

RowFilter::Keys RowFilter::keysOf(const Voucher& voucher)
{
    Keys k;
    k.sale = isSalesVoucher(voucher);
    if (!k.sale)
        return k; // never listed: nothing of it is compared
    k.branchIsText = voucher.has(Voucher::BranchIdIsText);
    k.branchId = voucher.branchId;
    // Equal customer names share one SearchText, so passes() compares each distinct name at most
    // once per search.
    const auto known = m_customerIds.constFind(voucher.customerName);
    if (known != m_customerIds.constEnd()) {
        k.customer = known.value();
    } else {
        k.customer = int(m_customers.size());
        m_customers.push_back(searchText(voucher.customerName));
        m_customerIds.insert(voucher.customerName, k.customer);
    }
    k.number = searchText(voucher.voucherNo);
    return k;
}

void RowFilter::setVouchers(SharedVouchers vouchers)
{
    m_vouchers = std::move(vouchers);
    m_keys.clear();
    m_rows.clear();
    m_customers.clear();
    m_customerIds.clear();
    m_applied = false;
    if (!m_vouchers)
        return;
    m_keys.reserve(m_vouchers->size());
    for (const Voucher& v : *m_vouchers)
        m_keys.push_back(keysOf(v));
}

void RowFilter::setRecord(std::size_t index, const Voucher& shown)
{
    if (index >= m_keys.size())
        return;
    // Reading the keys again may add a customer. apply() resizes the hits cache to the current
    // customer count, so this needs no matching step.
    m_keys[index] = keysOf(shown);
    m_applied = false;
}

bool RowFilter::passes(std::size_t row, const QString& lowerQuery, bool queryAscii)
{
    const Keys& k = m_keys[row];
    if (!k.sale || !branchPasses(k.branchIsText, k.branchId, m_branch))
        return false;
    if (lowerQuery.isEmpty())
        return true;
    // The first row with a given customer compares the name and stores 1 or 0. Later rows with the
    // same customer only read that stored result.
    signed char& customerHit = m_customerHits[std::size_t(k.customer)];
    if (customerHit < 0)
        customerHit = m_customers[std::size_t(k.customer)].holds(lowerQuery, queryAscii) ? 1 : 0;
    return customerHit == 1 || k.number.holds(lowerQuery, queryAscii);
}

const std::vector<std::size_t>& RowFilter::apply(const QString& activeBranchId, const QString& searchQuery)
{
    const QString lower = searchQuery.toLower();
    const bool queryAscii = isAsciiText(lower);
    // Any text holding the new query also holds the old one it contains, so only the last kept
    // rows can pass: after "ac", "acm" checks just those rows. setVouchers and setRecord clear
    // m_applied, which forces a full pass.
    const bool narrowing = m_applied && activeBranchId == m_branch && lower.contains(m_query);
    m_branch = activeBranchId;
    m_query = lower;
    m_applied = true;
    m_compared = 0;
    m_customerHits.assign(m_customers.size(), -1);
    std::vector<std::size_t> out;
    if (narrowing) {
        out.reserve(m_rows.size());
        for (std::size_t row : m_rows) {
            ++m_compared;
            if (passes(row, lower, queryAscii))
                out.push_back(row);
        }
    } else {
        out.reserve(m_keys.size());
        for (std::size_t row = 0; row < m_keys.size(); ++row) {
            ++m_compared;
            if (passes(row, lower, queryAscii))
                out.push_back(row);
        }
    }
    m_rows = std::move(out);
    return m_rows;
}

} // namespace InvoiceRegistryModel

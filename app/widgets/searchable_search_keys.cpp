/*
 * Builds one flat, lower-cased text per list and answers substring searches from it, so a search
 * never touches the records. buildText calls startText, then addRecord for each listed record,
 * then finishText, which appends the closing offset so that every entry k spans m_start[k] up to
 * m_start[k + 1]. filter scans that text in one pass and maps each hit to its entry. narrow either
 * intersects a full filter with the earlier results or checks only the earlier results' own spans.
 * ItemSearchKeys::build also fills barcode and id tables that are answered by lookup instead of
 * scanning.
 */
#include "widgets/searchable_search_keys.h"

#include "utils/async.h"
#include "base/background.h"

#include <QStringMatcher>

#include <algorithm>
#include <iterator>

namespace {

// Ends each searched text. A text that holds one has it read as U+FFFD instead, and so has a
// search: no match can run across an end.
constexpr QChar kSearchTextEnd(0xFFFF);
constexpr QChar kSearchTextEndStandIn(0xFFFD);

QString foldedSearchField(const QString& text)
{
    QString out = text.toLower();
    out.replace(kSearchTextEnd, kSearchTextEndStandIn);
    return out;
}

} // namespace

QString PickerSearchKeys::fold(const QString& query)
{
    QString out = query.trimmed().toLower();
    out.replace(kSearchTextEnd, kSearchTextEndStandIn);
    return out;
}

void PickerSearchKeys::startText(size_t records)
{
    m_records.reserve(records);
    // Reserves one more start than records, for the closing offset that finishText appends.
    m_start.reserve(records + 1);
}

void PickerSearchKeys::addRecord(int position, const QStringList& texts)
{
    m_records.push_back(position);
    // The entry starts at the text length before its fields are appended. A record whose field
    // list is empty still gets an entry, spanning no characters.
    m_start.push_back(m_text.size());
    for (const QString& text : texts) {
        m_text += foldedSearchField(text);
        m_text += kSearchTextEnd;
    }
}

void PickerSearchKeys::finishText()
{
    // Closes the last entry, so m_start[entry + 1] is valid for every entry in filter and narrow.
    // squeeze drops the spare capacity, since the text does not grow after this.
    m_start.push_back(m_text.size());
    m_text.squeeze();
}

void PickerSearchKeys::filter(QStringView folded, std::vector<int>& out) const
{
    out.clear();
    // An empty query matches every listed record; m_records is already ascending.
    if (folded.isEmpty()) {
        out = m_records;
        return;
    }
    // One pass over the whole text: a hit names its entry (hits come in order, so the entry is
    // found by walking on from the last one), and the search goes on from the next entry.
    const QStringView text(m_text);
    size_t entry = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(folded, from);
        if (hit < 0)
            return;
        // This cannot run past the end: any hit lies before m_start.back(), which equals the
        // text's length.
        while (m_start[entry + 1] <= hit)
            ++entry;
        out.push_back(m_records[entry]);
        // Jumping to the next entry's start reports each record once, however many of its fields
        // match. With starts {0, 8, 15, 20}, a hit at 10 gives entry 1, and the search resumes at
        // 15.
        from = m_start[++entry];
    }
}

void PickerSearchKeys::narrow(QStringView folded, const std::vector<int>& from, std::vector<int>& out) const
{
    // Looking at most of the entries one by one costs more than one pass over the whole text.
    if (folded.isEmpty() || from.size() * 4 > m_records.size() * 3) {
        std::vector<int> all;
        filter(folded, all);
        out.clear();
        // Both inputs are ascending, as set_intersection needs. For example, 80 earlier results
        // out of 100 listed gives 320 > 300, so the search lands here.
        std::set_intersection(all.begin(), all.end(), from.begin(), from.end(), std::back_inserter(out));
        return;
    }
    out.clear();
    out.reserve(from.size());
    // The matcher prepares the pattern once and reuses it for every candidate entry.
    const QStringMatcher matcher(folded.data(), folded.size());
    const QStringView text(m_text);
    auto cursor = m_records.begin();
    for (const int at : from) {
        // Because `from` is ascending, each search starts at the last cursor, so the walk passes
        // over m_records only once. A position that is not listed is skipped, and once the end is
        // reached no later position can be listed.
        cursor = std::lower_bound(cursor, m_records.end(), at);
        if (cursor == m_records.end())
            break;
        if (*cursor != at)
            continue;
        const size_t entry = size_t(cursor - m_records.begin());
        if (matcher.indexIn(text.mid(m_start[entry], m_start[entry + 1] - m_start[entry])) >= 0)
            out.push_back(at);
    }
}

// ---- contacts ----

bool ContactSearchKeys::fields(const Ledger& record, QStringList& out)
{
    const QString& name = record.nameOrCompany();
    if (name.isEmpty())
        return false;
    // Only the name is required. Empty e-mail, phone or tax fields are still appended, each adding
    // just an end mark.
    out << name << record.email << record.phone << record.vatOrTrn();
    return true;
}

std::shared_ptr<const ContactSearchKeys> ContactSearchKeys::build(const SharedRecords<Ledger>& contacts)
{
    auto keys = std::make_shared<ContactSearchKeys>();
    keys->buildText(contacts, &ContactSearchKeys::fields);
    return keys;
}

// ---- items ----

bool ItemSearchKeys::fields(const Item& record, QStringList& out)
{
    if (!record.isObject)
        return false;
    for (const ItemText* f : {&record.itemName, &record.itemCode, &record.barcode, &record.hsnCode, &record.department,
                               &record.category})
        out << f->text();
    for (const ItemUnit& unit : record.alternateUnits)
        out << unit.barcode.text();
    return true;
}

std::shared_ptr<const ItemSearchKeys> ItemSearchKeys::build(const SharedItems& items)
{
    auto keys = std::make_shared<ItemSearchKeys>();
    // The keys hold the item list itself, because exactBarcode and longerBarcodeBegins return
    // pointers into it.
    keys->m_items = items;
    keys->buildText(items, &ItemSearchKeys::fields);
    if (!items)
        return keys;
    const RecordList<Item>& list = *items;
    keys->m_firstByBarcode.reserve(qsizetype(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const Item& record = list[i];
        if (!record.isObject)
            continue;
        const int at = int(i);
        const QString own = record.barcode.text().trimmed();
        if (!own.isEmpty()) {
            // The first record with a given own barcode keeps the exact-match slot. Later
            // duplicates still go into m_barcodes for the prefix check.
            if (!keys->m_firstByBarcode.contains(own))
                keys->m_firstByBarcode.insert(own, at);
            keys->m_barcodes.emplace_back(own, at);
        }
        for (const ItemUnit& unit : record.alternateUnits) {
            const QString barcode = unit.barcode.text().trimmed();
            if (!barcode.isEmpty())
                keys->m_barcodes.emplace_back(barcode, at);
        }
        // Only integer ids are indexed, and the first record with an id keeps the slot.
        if (record.id.is_number_integer() && !keys->m_firstById.contains(record.id.get<qint64>()))
            keys->m_firstById.insert(record.id.get<qint64>(), at);
    }
    // The pairs sort by text, then by position, so all barcodes sharing a prefix form one run.
    std::sort(keys->m_barcodes.begin(), keys->m_barcodes.end());
    return keys;
}

const Item* ItemSearchKeys::exactBarcode(const QString& text) const
{
    const QString code = text.trimmed();
    if (code.isEmpty() || !m_items)
        return nullptr;
    const auto it = m_firstByBarcode.constFind(code);
    return it == m_firstByBarcode.cend() ? nullptr : &(*m_items)[size_t(it.value())];
}

bool ItemSearchKeys::longerBarcodeBegins(const QString& text, const Item* except) const
{
    const QString code = text.trimmed();
    if (code.isEmpty() || !m_items)
        return false;
    // The barcodes that begin with the code follow each other in sorted order, from the code on.
    auto it = std::lower_bound(m_barcodes.begin(), m_barcodes.end(), code,
                               [](const std::pair<QString, int>& entry, const QString& c) { return entry.first < c; });
    for (; it != m_barcodes.end() && it->first.startsWith(code); ++it) {
        // A same-length entry is the code itself. For example, code "12" with "123" on another
        // item gives true, while "12" alone gives false.
        if (it->first.size() > code.size() && &(*m_items)[size_t(it->second)] != except)
            return true;
    }
    return false;
}

int ItemSearchKeys::positionOfId(qint64 id) const { return m_firstById.value(id, -1); }

// ---- making ----

void PickerKeys::makeInBackground(std::function<std::shared_ptr<const void>()> make,
                                  std::function<void(std::shared_ptr<const void>)> done)
{
    afterAll(inBackground(std::move(make)), std::move(done));
}

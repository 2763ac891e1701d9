#pragma once
// What the item and contact pickers search, worked out once per list instead of at every
// keystroke: every listed record's searched texts, lower-cased, one after the other in one text
// (each followed by an end mark, so no match runs from one text into the next). A search reads
// that text alone, not the records; a longer search that holds the previous one looks only at the
// previous one's results. The item keys also hold the barcode tables the item dialog's scan rule
// asks at every keystroke.
//
// The keys of a list never change once made: they are made on the background pool
// (PickerKeys::request) and shared by every picker of that list, and they keep their list alive.
// QtCore only.
#include "json/json.h"
#include "records/ledger.h"
#include "records/item.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class PickerSearchKeys {
public:
    // The text a search compares: trimmed and lower-cased.
    static QString fold(const QString& query);

    // Whether these are the keys of this list (a shared pointer to a vector of records) as it is now.
    template <class Shared>
    bool madeFrom(const Shared& list) const
    {
        return m_seen == static_cast<const void*>(list.get()) && m_seenSize == (list ? list->size() : 0);
    }
    // How many records are listed at all.
    size_t listed() const { return m_records.size(); }

    // The listed records (positions in the list, ascending) one of whose texts holds `folded`
    // (every listed record for an empty text), into `out`.
    void filter(QStringView folded, std::vector<int>& out) const;
    // The same among `from` (ascending positions; the results of a text that `folded` holds).
    void narrow(QStringView folded, const std::vector<int>& from, std::vector<int>& out) const;

protected:
    // `fields` appends a record's searched texts to its list (as they are) and says false for a
    // record never listed. The keys hold the list alive.
    template <class Shared, class Record>
    void buildText(const Shared& list, bool (*fields)(const Record& record, QStringList& out))
    {
        m_held = list;
        m_seen = list.get();
        m_seenSize = list ? list->size() : 0;
        if (!list)
            return;
        startText(list->size());
        QStringList texts;
        for (size_t i = 0; i < list->size(); ++i) {
            texts.clear();
            if (fields((*list)[i], texts))
                addRecord(int(i), texts);
        }
        finishText();
    }

private:
    void startText(size_t records);
    void addRecord(int position, const QStringList& texts);
    void finishText();

    std::shared_ptr<const void> m_held;
    const void* m_seen = nullptr;
    size_t m_seenSize = 0;
    QString m_text;
    std::vector<int> m_records;      // the listed records, ascending
    std::vector<qsizetype> m_start;  // entry k's texts start at m_start[k]; one more marks the end
};

// The contact dialog's keys: name (else company name), e-mail, phone and VAT number (else TRN); a
// record without a name is never listed.
class ContactSearchKeys : public PickerSearchKeys {
public:
    static bool fields(const Ledger& record, QStringList& out);
    static std::shared_ptr<const ContactSearchKeys> build(const SharedRecords<Ledger>& contacts);
};

// The item dialog's keys: name, code, barcode, HSN code, department, category and the alternate
// units' barcodes; a record that is not an object is never listed.
class ItemSearchKeys : public PickerSearchKeys {
public:
    static bool fields(const Item& record, QStringList& out);
    static std::shared_ptr<const ItemSearchKeys> build(const SharedItems& items);

    // The first record whose own barcode (trimmed) equals the trimmed text; null for none.
    const Item* exactBarcode(const QString& text) const;
    // Whether a record other than `except` has a barcode (its own or a unit's, trimmed) that
    // begins with the trimmed text and is longer than it.
    bool longerBarcodeBegins(const QString& text, const Item* except) const;
    // The position of the first record with this id (a number); -1 for none.
    int positionOfId(qint64 id) const;

private:
    SharedItems m_items;
    QHash<QString, int> m_firstByBarcode;
    std::vector<std::pair<QString, int>> m_barcodes; // own and units', sorted, with their record
    QHash<qint64, int> m_firstById;
};

// The keys of each list, made once on the background pool and shared while anyone holds them.
namespace PickerKeys {

template <class Keys>
struct Pending {
    std::vector<std::pair<QPointer<QObject>, std::function<void(std::shared_ptr<const Keys>)>>> waiting;
};

template <class Keys>
struct Entry {
    std::weak_ptr<const Keys> made;
    std::shared_ptr<Pending<Keys>> pending; // while they are being made
};

// Makes the keys on the background pool and hands them to `done` on the UI thread.
void makeInBackground(std::function<std::shared_ptr<const void>()> make, std::function<void(std::shared_ptr<const void>)> done);

// The keys of `list`: `ready` gets them on the UI thread while `owner` exists, at once when they
// were made already (and are still held), else once the background pool has made them (a request
// for a list whose keys are being made joins that work). UI thread only.
template <class Keys, class Shared>
void request(const Shared& list, QObject* owner, std::function<void(std::shared_ptr<const Keys>)> ready)
{
    if (!list || !owner)
        return;
    static std::unordered_map<const void*, Entry<Keys>> entries;
    // Keys nobody holds any more are forgotten (their list may be gone, and its address reused).
    for (auto it = entries.begin(); it != entries.end();)
        it = !it->second.pending && it->second.made.expired() ? entries.erase(it) : std::next(it);
    Entry<Keys>& entry = entries[list.get()];
    if (const std::shared_ptr<const Keys> made = entry.made.lock(); made && made->madeFrom(list)) {
        ready(made);
        return;
    }
    if (entry.pending) {
        entry.pending->waiting.emplace_back(owner, std::move(ready));
        return;
    }
    auto pending = std::make_shared<Pending<Keys>>();
    pending->waiting.emplace_back(owner, std::move(ready));
    entry.pending = pending;
    const void* at = list.get();
    makeInBackground([list] { return std::shared_ptr<const void>(Keys::build(list)); },
                     [at, pending](std::shared_ptr<const void> made) {
                         auto keys = std::static_pointer_cast<const Keys>(made);
                         auto it = entries.find(at);
                         if (it != entries.end() && it->second.pending == pending) {
                             it->second.pending.reset();
                             it->second.made = keys;
                         }
                         for (auto& [owner, fn] : pending->waiting)
                             if (owner)
                                 fn(keys);
                     });
}

} // namespace PickerKeys

#pragma once
// The workspace's typed lists. A list is decoded once, off the UI thread, and then shared by
// reference and never changed: a load makes a new list and swaps it in whole. Whoever drops the
// last reference to a large list on the UI thread, it is freed on a worker (as the JSON lists are).
#include "json/json.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <optional>
#include <vector>

namespace RecordListRelease {
// Lists of at least this many records are freed off the UI thread.
inline constexpr std::size_t kOffThreadRecords = 2000;
// Runs `free` on the background pool when called on the UI thread for a large list, at once
// otherwise; hands freed memory back to the system after a large list (json/list_release.cpp).
void release(std::size_t records, void (*free)(void*), void* list);
} // namespace RecordListRelease

template <class Record>
using RecordList = std::vector<Record>;

template <class Record>
using SharedRecords = std::shared_ptr<const RecordList<Record>>;

template <class Record>
SharedRecords<Record> makeSharedRecords(RecordList<Record> records = {})
{
    auto* list = new RecordList<Record>(std::move(records));
    return SharedRecords<Record>(list, [](const RecordList<Record>* l) {
        RecordListRelease::release(l->size(), [](void* p) { delete static_cast<const RecordList<Record>*>(p); },
                                   const_cast<RecordList<Record>*>(l));
    });
}

// The records of a list's rows, one per row in order, each read by Record::fromJson.
template <class Record>
RecordList<Record> decodeRecords(const JsonList& rows)
{
    RecordList<Record> out;
    out.reserve(rows.size());
    for (const Json& row : rows)
        out.push_back(Record::fromJson(row));
    return out;
}

// A list reply read from its text with its list decoded into records (records/reply_reading.h).
template <class Record>
struct RecordReplyReading {
    // What JsonUtil::read makes of the text, except that the reply object's list is an empty list.
    JsonUtil::TextReading text;
    // The records of that list's elements, in order, when the reply is a success whose member is a
    // list (else nothing).
    std::optional<RecordList<Record>> list;
};

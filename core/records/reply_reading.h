#pragma once
// A list reply read from its UTF-8 text in one pass, without the JSON of its list: the elements of
// the reply object's list are decoded into records as the reader hands them over (a large list in
// runs on several threads, each run into its own places of one list laid out beforehand). That
// spares building every element as JSON, walking it and freeing it again.
#include "json/json_reader.h"
#include "records/record_list.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace RecordReply {

using Member = JsonUtil::ListReceiver::Member;

// `Run` decodes the elements of one run (or of the whole list in a single pass), in order: a
// default-constructed Run per run, called as run(record, members, count, isObject) with a record
// that has nothing set yet; it may keep what its elements share (a text pool).
template <class Record, class Run>
class SinglePass : public JsonUtil::ListReceiver {
public:
    explicit SinglePass(std::size_t expected) { m_list.reserve(expected); }
    void opened() override { m_list.clear(); }
    void element(const Member* members, std::size_t count, bool isObject) override
    {
        m_run(m_list.emplace_back(), members, count, isObject);
    }
    RecordList<Record> take()
    {
        // Exactly the room the records need, as a list decoded from JSON has.
        if (m_list.capacity() > m_list.size())
            m_list.shrink_to_fit();
        return std::move(m_list);
    }

private:
    Run m_run;
    RecordList<Record> m_list;
};

template <class Record, class Run>
class InRuns : public JsonUtil::ListPieces {
public:
    void laidOut(std::size_t elements, std::size_t pieces) override
    {
        m_list.resize(elements);
        m_runs.clear();
        m_runs.reserve(pieces);
        for (std::size_t k = 0; k < pieces; ++k)
            m_runs.push_back(std::make_unique<Piece>(m_list));
    }
    JsonUtil::ListReceiver& piece(std::size_t k, std::size_t first) override
    {
        m_runs[k]->next = first;
        return *m_runs[k];
    }
    RecordList<Record> take()
    {
        m_runs.clear();
        return std::move(m_list);
    }

private:
    struct Piece : JsonUtil::ListReceiver {
        explicit Piece(RecordList<Record>& list) : list(list) {}
        void opened() override {}
        void element(const Member* members, std::size_t count, bool isObject) override
        {
            run(list[next++], members, count, isObject);
        }
        RecordList<Record>& list;
        std::size_t next = 0;
        Run run;
    };
    RecordList<Record> m_list;
    std::vector<std::unique_ptr<Piece>> m_runs;
};

// The reply `text` read with the list under `listKey` decoded by `Run`; a text of at least
// `inPiecesFrom` bytes has its list read in runs on several threads (the same reading).
// `textBytesPerRecord`: about how many bytes of text one record takes, for the single pass's room.
template <class Record, class Run>
RecordReplyReading<Record> read(const QByteArray& text, std::string_view listKey, qsizetype inPiecesFrom,
                                qsizetype textBytesPerRecord)
{
    // The single pass takes its room only when it reads the list.
    SinglePass<Record, Run> single(text.size() < inPiecesFrom ? std::size_t(text.size() / textBytesPerRecord) : 0);
    InRuns<Record, Run> runs;
    bool inPieces = false;
    RecordReplyReading<Record> reading;
    reading.text = JsonUtil::readWithList(text, listKey, single, runs, inPiecesFrom, &inPieces);
    if (reading.text.value && JsonUtil::isSuccess(*reading.text.value)) {
        const auto list = reading.text.value->find(listKey);
        if (list != reading.text.value->end() && list->is_array())
            reading.list = inPieces ? runs.take() : single.take();
    }
    return reading;
}

} // namespace RecordReply

// The large workspace's items list ("/api/masters/items", 20,000 items) decoded into Item records
// from the reply's text, two ways:
//   BM_ItemReplyDirect       ItemRecords::readReply: the rows read straight from the text, no JSON
//                            of the rows built; runs:0 in one pass on one thread, runs:1 in runs
//                            on several threads, as the cache load reads it
//   BM_ItemReplyThroughJson  the text read into Json by JsonUtil::read (runs:1 with its list in
//                            pieces, as the load read it before), then ItemRecords::decodeList
//                            over the rows and the Json freed, all timed
// The reply's text is fetched once from a server in this process over the seeded masters, so it
// is byte for byte the reply the client reads; the records are freed outside the timed part.
#include "large_workspace.h"
#include "records/item.h"

#include <httplib.h>

#include <chrono>
#include <limits>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

const QByteArray& replyText()
{
    static const QByteArray text = [] {
        static LargeWorkspace::InProcessServer server;
        if (!server.start("items.sqlite", LargeWorkspace::seedMasters))
            return QByteArray();
        httplib::Client client("127.0.0.1", server.server.port());
        auto res = client.Get(("/kestrova_backend/index.php/api/masters/items?dataid=" + server.user["dataid"].get<std::string>()).c_str());
        if (!res || res->status != 200)
            return QByteArray();
        std::fprintf(stderr, "masters/items reply: %lld bytes\n", static_cast<long long>(res->body.size()));
        return QByteArray(res->body.data(), qsizetype(res->body.size()));
    }();
    return text;
}

qsizetype piecesFrom(const benchmark::State& state)
{
    return state.range(0) == 1 ? JsonUtil::kParseInPiecesBytes : std::numeric_limits<qsizetype>::max();
}

void BM_ItemReplyDirect(benchmark::State& state)
{
    const QByteArray& text = replyText();
    if (text.isEmpty())
        return state.SkipWithError("no reply");
    const qsizetype inPiecesFrom = piecesFrom(state);
    benchmark::DoNotOptimize(ItemRecords::readReply(text, inPiecesFrom)); // the heap as a decoding leaves it
    std::size_t records = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ItemRecords::ReplyReading reading = ItemRecords::readReply(text, inPiecesFrom);
        state.SetIterationTime(secondsSince(t0));
        if (!reading.list)
            return state.SkipWithError("no list");
        records = reading.list->size();
    }
    state.counters["items"] = double(records);
}
BENCHMARK(BM_ItemReplyDirect)->ArgName("runs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ItemReplyThroughJson(benchmark::State& state)
{
    const QByteArray& text = replyText();
    if (text.isEmpty())
        return state.SkipWithError("no reply");
    const qsizetype inPiecesFrom = piecesFrom(state);
    std::size_t records = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        JsonUtil::TextReading reading = JsonUtil::read(text, inPiecesFrom);
        if (!reading.value)
            return state.SkipWithError("no JSON");
        RecordList<Item> list = ItemRecords::decodeList(reading.value->at("data").get_ref<const Json::array_t&>());
        reading.value.reset();
        state.SetIterationTime(secondsSince(t0));
        records = list.size();
    }
    state.counters["items"] = double(records);
}
BENCHMARK(BM_ItemReplyThroughJson)->ArgName("runs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return LargeWorkspace::runBenchmarks(argc, argv);
}

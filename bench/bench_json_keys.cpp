// Reading one flat object of n distinct keys, by the client's reply reader and by the server's
// request parser (its member limit raised out of the way): both must grow in proportion to n,
// so the time per key stays the same from 1,000 to 1,000,000 keys (up to the step where an
// object no longer fits the processor's caches, between 10,000 and 100,000 keys). BM_ServerRefusesManyKeys is a
// body of 60,000 keys against the server's real limit, which refuses it at its first key too many.
#include "request_checks.h"
#include "json/json_reader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// {"item-0":0,"item-1":1,...}: keys as a map keyed by item id has them.
std::string flatObject(std::int64_t keys)
{
    std::string text = "{";
    for (std::int64_t k = 0; k < keys; ++k) {
        if (k) text += ',';
        text += "\"item-" + std::to_string(k) + "\":" + std::to_string(k);
    }
    return text + "}";
}

void perKey(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    // Seconds per key, the same at every size when the growth is linear.
    state.counters["per_key"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ClientReaderKeys(benchmark::State& state)
{
    const std::string text = flatObject(state.range(0));
    for (auto _ : state) {
        std::optional<Json> value = JsonUtil::readDocument(text.data(), text.data() + text.size());
        if (!value || std::int64_t(value->size()) != state.range(0)) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(value);
    }
    perKey(state);
}
BENCHMARK(BM_ClientReaderKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ServerParseKeys(benchmark::State& state)
{
    const std::string text = flatObject(state.range(0));
    RequestChecks::ParseLimits limits;
    limits.maxMembers = std::size_t(-1);
    for (auto _ : state) {
        RequestChecks::ParsedJson parsed = RequestChecks::parseJson(text, limits);
        if (!parsed.ok() || std::int64_t(parsed.value.size()) != state.range(0)) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(parsed);
    }
    perKey(state);
}
BENCHMARK(BM_ServerParseKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ServerRefusesManyKeys(benchmark::State& state)
{
    const std::string text = flatObject(60000);
    for (auto _ : state) {
        RequestChecks::ParsedJson parsed = RequestChecks::parseJson(text);
        if (parsed.ok()) return state.SkipWithError("not refused");
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ServerRefusesManyKeys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

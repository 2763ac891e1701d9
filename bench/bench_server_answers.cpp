// Wording one of the server's answers for an Arabic screen: a fixed answer (one hash look-up), a
// patterned one whose reason is another answer (a line's refusal), one that names a counter, and
// a text the server does not send, which is looked for in every pattern before it is shown as
// sent. The patterns are compiled on the first call, outside the timed loops; in English the text
// is returned at once.
#include "widgets_bench_main.h"

#include "services/server_answers.h"
#include "locale/app_locale.h"

#include <QTest>

namespace {

void wordAnswer(benchmark::State& state, const char* text)
{
    const QString answer = QString::fromUtf8(text);
    const QString first = ServerAnswers::shown(answer); // compiles the patterns
    for (auto _ : state) {
        QString shown = ServerAnswers::shown(answer);
        benchmark::DoNotOptimize(shown);
    }
    state.SetLabel(first == answer ? "as sent" : first.toStdString());
}

void BM_FixedAnswer(benchmark::State& state) { wordAnswer(state, "The voucher number is required."); }
BENCHMARK(BM_FixedAnswer);

void BM_LineRefusal(benchmark::State& state) { wordAnswer(state, R"(Stock line 12: "qty" must be a number.)"); }
BENCHMARK(BM_LineRefusal);

void BM_CounterRefusal(benchmark::State& state)
{
    wordAnswer(state, R"(Shift 41 is open at counter "Front Desk", not at "Back Office". A counter closes only its own shift.)");
}
BENCHMARK(BM_CounterRefusal);

void BM_UnknownText(benchmark::State& state)
{
    wordAnswer(state, "The shelf at the back of the store is empty; nothing was moved.");
}
BENCHMARK(BM_UnknownText);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        QFuture<bool> written = AppLocale::setLocale(QStringLiteral("ar"));
        QTest::qWaitFor([&] { return written.isFinished(); }, 60000);
    });
}

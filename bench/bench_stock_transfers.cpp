// The stock transfers list over 5,000 transfers (each of three lines) served over loopback by a
// small listener in this process, in a 1280x720 window offscreen, with the stall meter of
// bench/large_workspace.h. Aims: the list open within 300 ms, a search keystroke within 30 ms, no
// stall over 50 ms.
//   BM_StockTransfersOpen       the screen built, the list fetched, the cards in sight painted
//   BM_StockTransfersKeystroke  one keystroke in the search field and the repaint, over a cycle of
//                               texts (some keep every transfer, some narrow, some widen again)
//   BM_StockTransfersExpand     a click that opens the first card and the repaint
#include "large_workspace.h"
#include "screens/stock_transfers/stock_transfers_screen.h"
#include "screens/stock_transfers/transfer_list.h"

#include <QLineEdit>
#include <QTest>

#include <thread>

namespace {

using namespace LargeWorkspace;

constexpr int kTransfers = 5000;

struct TransfersFixture {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::string body;

    TransfersFixture()
    {
        Json data = Json::array();
        for (int n = 0; n < kTransfers; ++n) {
            char number[24];
            std::snprintf(number, sizeof number, "TRF-%05d", kTransfers - n);
            Json lines = Json::array();
            for (int l = 0; l < 3; ++l)
                lines.push_back(Json{{"item_code", "SKU-" + std::to_string(1000 + (n + l) % 900)},
                                     {"item_name", "Bulk Product " + std::to_string((n + l) % 900)}, {"qty", 2 + l},
                                     {"unit", "Pcs"}, {"amount", 12.5 * (2 + l)}});
            data.push_back(Json{{"transfer_no", number}, {"status", "Completed"},
                                {"from_branch", n % 2 ? "BR-DXB" : "BR-AUH"}, {"to_branch", n % 2 ? "BR-AUH" : "BR-DXB"},
                                {"transfer_date", "2026-03-01"}, {"notes", n % 3 ? "" : "Van-04 weekly refill"},
                                {"total_items", 3}, {"items", lines}});
        }
        body = Json{{"success", true}, {"data", data}}.dump();
        http.Get("/kestrova_backend/index.php/api/stock-transfers/list",
                 [this](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(port));
    }
    ~TransfersFixture()
    {
        http.stop();
        if (thread.joinable())
            thread.join();
    }
};

TransfersFixture& fixture()
{
    static TransfersFixture f;
    return f;
}

BranchList branches()
{
    BranchList list;
    for (auto [code, name] : {std::pair{"BR-DXB", "Dubai Main Store"}, std::pair{"BR-AUH", "Abu Dhabi Warehouse"}}) {
        Branch b;
        b.id = b.branchCode = QString::fromLatin1(code);
        b.name = QString::fromLatin1(name);
        list.push_back(b);
    }
    return list;
}

struct OpenList {
    QWidget window;
    StockTransfersScreen* screen = nullptr;
};

std::unique_ptr<OpenList> openList(StallMeter* meter, double* ms)
{
    auto open = std::make_unique<OpenList>();
    open->window.resize(1280, 720);
    QElapsedTimer clock;
    if (meter)
        meter->start();
    clock.start();
    const Workspace workspace{.items = makeSharedRecords<Item>(), .branches = std::make_shared<BranchList>(branches()),
                              .baseCurrency = QStringLiteral("AED")};
    open->screen = new StockTransfersScreen(Json{{"dataid", "BENCH"}}, workspace, [] {}, &open->window);
    open->screen->resize(1280, 720);
    open->window.show();
    QEventLoop loop;
    QObject::connect(open->screen, &StockTransfersScreen::fetched, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    open->screen->list()->viewport()->repaint();
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    if (meter)
        meter->stop();
    return open;
}

void BM_StockTransfersOpen(benchmark::State& state)
{
    fixture();
    OpenTally tally;
    for (auto _ : state) {
        StallMeter meter;
        double ms = 0;
        auto open = openList(&meter, &ms);
        if (open->screen->transfers().size() < std::size_t(kTransfers))
            return state.SkipWithError("the list did not arrive whole");
        tally.add(state, ms, meter);
        releaseUntimed(state, open, 50);
    }
    state.counters["transfers"] = double(kTransfers);
    tally.report(state);
}
BENCHMARK(BM_StockTransfersOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_StockTransfersKeystroke(benchmark::State& state)
{
    fixture();
    auto open = openList(nullptr, nullptr);
    QLineEdit* search = open->screen->findChild<QLineEdit*>(QStringLiteral("searchField"));
    // "t", "tr", "trf" keep every transfer; "trf-01" narrows; "van" keeps a third; the empty text
    // widens again.
    const QStringList texts = {QStringLiteral("t"), QStringLiteral("tr"), QStringLiteral("trf"), QStringLiteral("trf-01"),
                               QStringLiteral("trf"), QString(), QStringLiteral("van"), QStringLiteral("br-dxb"), QString()};
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        search->setText(texts[i++ % texts.size()]);
        open->screen->list()->viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(open->screen->list()->model()->rowCount());
    }
    state.counters["transfers"] = double(open->screen->transfers().size());
    state.counters["worst_keystroke_ms"] = worst;
}
BENCHMARK(BM_StockTransfersKeystroke)->Unit(benchmark::kMillisecond);

void BM_StockTransfersExpand(benchmark::State& state)
{
    fixture();
    auto open = openList(nullptr, nullptr);
    TransferListView* list = open->screen->list();
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headRect(0).center());
        QApplication::processEvents(); // the delayed layout
        list->viewport()->repaint();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["worst_click_ms"] = worst;
}
BENCHMARK(BM_StockTransfersExpand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return LargeWorkspace::runBenchmarks(argc, argv);
}

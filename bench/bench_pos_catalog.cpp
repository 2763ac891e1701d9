// One keystroke in the catalogue's search field over 100,000 items: the filter runs and the
// visible tiles repaint (offscreen), the time from the key to the painted grid.
#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

constexpr int kItems = 100000;

// Builds 100,000 item records whose names join two of eight words and the index, e.g. i = 9 gives
// words[1] and words[1], "Water Water 9"; the barcode is a 13-digit number string, i = 5 giving
// "6290000000005".
SharedItems makeItems()
{
    JsonList list;
    list.reserve(kItems);
    static const char* const words[] = {"Coffee", "Water", "Rice", "Cable", "Milk", "Tea", "Sugar", "Soap"};
    for (int i = 0; i < kItems; ++i) {
        Json j = Json::object();
        j["id"] = i + 1;
        j["item_code"] = "SKU-" + std::to_string(100000 + i);
        j["barcode"] = std::to_string(6290000000000LL + i);
        j["name"] = std::string(words[i % 8]) + " " + std::string(words[(i / 8) % 8]) + " " + std::to_string(i);
        // Sales rates run from 1 to 97 and repeat every 97 items.
        j["sales_rate"] = 1.0 + i % 97;
        j["category_name"] = "Groceries";
        list.push_back(std::move(j));
    }
    return makeSharedRecords(ItemRecords::decodeList(list));
}

void BM_CatalogKeystroke(benchmark::State& state)
{
    // Static, so each benchmark builds its list once, before any timed iteration.
    static SharedItems items = makeItems();
    CatalogView view;
    view.resize(800, 700);
    view.setItems(items);
    view.show();
    QApplication::processEvents();
    // Eight entries typed forward, one step back to "co", then an empty text that clears the
    // search; the ninth iteration wraps to "c".
    const QStringList texts = {QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("cof"), QStringLiteral("coff"),
                               QStringLiteral("coffee m"), QStringLiteral("coffee"), QStringLiteral("co"), QString()};
    int i = 0;
    for (auto _ : state) {
        view.searchField()->setText(texts[i++ % texts.size()]); // textChanged filters
        // repaint() paints at once rather than scheduling, so the painting falls inside the timed
        // iteration.
        view.grid()->viewport()->repaint();
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
}
BENCHMARK(BM_CatalogKeystroke)->Unit(benchmark::kMillisecond);

// The filter alone (no painting), the same keystrokes.
void BM_CatalogFilter(benchmark::State& state)
{
    static SharedItems items = makeItems();
    CatalogModel model;
    model.setItems(items);
    const QStringList texts = {QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("cof"), QStringLiteral("coff"),
                               QStringLiteral("coffee m"), QStringLiteral("coffee"), QStringLiteral("co"), QString()};
    int i = 0;
    for (auto _ : state) {
        model.setFilter(QStringLiteral("All"), texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_CatalogFilter)->Unit(benchmark::kMillisecond);

void BM_CatalogListChange(benchmark::State& state)
{
    static SharedItems items = makeItems();
    for (auto _ : state) {
        // A fresh model every iteration, so the time covers its construction, taking the whole
        // list and its destruction.
        CatalogModel model;
        model.setItems(items);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_CatalogListChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication exists, since the platform is chosen when it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication, which may take Qt's own options out of argc and argv first.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

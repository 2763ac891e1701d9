// One keystroke in the invoice and bill forms' item search (the dialog of the searchable item
// drop-down) over 20,000 and 100,000 items, a 600 x 520 dialog painted offscreen: the time from
// the changed text to the painted list (aim: at most 16 ms, one frame). The texts typed are a
// word growing letter by letter, a longer phrase, the word again and the field cleared.
//   BM_ItemSearchKeystroke/<items>/1  the dialog as it is: the list's search keys made (on the
//                                     background pool, before the dialog opens), a longer text
//                                     looking only at the rows of the shorter one, the rows
//                                     changed under a layout change
//   BM_ItemSearchKeystroke/<items>/0  the same keystrokes done as before the keys: every record's
//                                     texts read from the JSON and lower-cased at each keystroke,
//                                     the barcode rules walking the list, the model reset
//   BM_ItemSearchKeysBuild/<items>    making one list's keys (a worker thread's time, once per list)
//   BM_ContactSearchKeystroke/<n>/<k> the same for the contact dialog over 5,000 and 20,000 ledgers
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"

#include "widgets_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const QStringList& typedTexts()
{
    static const QStringList texts = {QStringLiteral("c"),     QStringLiteral("co"),         QStringLiteral("cof"),
                                      QStringLiteral("coff"),  QStringLiteral("coffee"),     QStringLiteral("coffee water 1"),
                                      QStringLiteral("coffee"), QStringLiteral("62919000"), QString()};
    return texts;
}

// The items as the server lists them: code, barcode, HSN, department, category, and a Carton with
// a barcode of its own on every third.
SharedItems makeItems(int count)
{
    static std::map<int, SharedItems> made;
    if (auto it = made.find(count); it != made.end())
        return it->second;
    static const char* const words[] = {"Coffee", "Water", "Rice", "Cable", "Milk", "Tea", "Sugar", "Soap"};
    JsonList list;
    list.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        char code[24], barcode[24];
        std::snprintf(code, sizeof code, "SKU-B%06d", n);
        std::snprintf(barcode, sizeof barcode, "62919%08d", n);
        Json j = Json::object();
        j["id"] = 100000 + n;
        j["item_name"] = std::string(words[n % 8]) + " " + words[(n / 8) % 8] + " " + std::to_string(n) + " 500g";
        j["item_code"] = code;
        j["barcode"] = barcode;
        j["hsn_code"] = "2106";
        j["department"] = "Grocery";
        j["category"] = n % 2 ? "Beverages" : "Staples";
        j["selling_price"] = 1.0 + n % 97;
        j["purchase_price"] = 0.5 + n % 97;
        j["stock_qty"] = n % 250;
        j["unit"] = "Pcs";
        j["alternate_units"] = Json::array();
        if (n % 3 == 0)
            j["alternate_units"].push_back(Json{{"unit_name", "Carton"}, {"conversion_factor", 12.0},
                                                {"barcode", std::string("62918") + (barcode + 5)}});
        list.push_back(std::move(j));
    }
    return made[count] = makeSharedRecords(ItemRecords::decodeList(list));
}

SharedRecords<Ledger> makeLedgers(int count)
{
    JsonList list;
    list.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        char name[48], phone[24], vat[24], email[48];
        std::snprintf(name, sizeof name, "%s %05d Trading LLC", n % 2 ? "Supplier" : "Customer", n);
        std::snprintf(phone, sizeof phone, "+97150%07d", n);
        std::snprintf(vat, sizeof vat, "100%09d0003", n);
        std::snprintf(email, sizeof email, "accounts%05d@bulk.example", n);
        list.push_back(Json{{"id", 100000 + n}, {"name", name}, {"phone", phone}, {"vat_number", vat}, {"email", email},
                            {"address", "Office 4, Business Bay, Dubai"}});
    }
    return Ledger::decodeShared(list);
}

// The rows of one text as the model had them before the keys: every record read at every
// keystroke, the model reset.
template <class Shared>
class RecordsModel : public QAbstractListModel {
public:
    using Record = typename Shared::element_type::value_type;
    using Matches = bool (*)(const Record& record, const QString& query);
    using Shown = QString (*)(const Record& record);
    RecordsModel(Shared items, Matches matches, Shown shown) : m_items(std::move(items)), m_matches(matches), m_shown(shown)
    {
        setQuery(QString());
    }
    void setQuery(const QString& query)
    {
        beginResetModel();
        m_rows.clear();
        for (int i = 0; i < int(m_items->size()); ++i) {
            if (m_matches((*m_items)[size_t(i)], query))
                m_rows.push_back(i);
        }
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_shown((*m_items)[size_t(m_rows[size_t(index.row())])]);
    }

private:
    Shared m_items;
    Matches m_matches;
    Shown m_shown;
    std::vector<int> m_rows;
};

// Runs the event loop until the field holds its list's keys.
template <class Field>
bool waitForKeys(const Field& field)
{
    QElapsedTimer clock;
    clock.start();
    while (!field.keys() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return bool(field.keys());
}

// Types the texts in turn, one a keystroke (the field's textChanged filters), and repaints the list
// after each.
void typeKeystrokes(benchmark::State& state, QLineEdit* field, QAbstractItemView* list, const QStringList& texts)
{
    int i = 0;
    for (auto _ : state) {
        field->setText(texts[i++ % texts.size()]);
        list->viewport()->repaint();
    }
}

// Types into the search dialog of `field` once the field holds its list's keys.
template <class Field>
void typeIntoKeyedDialog(benchmark::State& state, Field* field, const QStringList& texts)
{
    if (!waitForKeys(*field))
        return state.SkipWithError("no keys");
    auto* dialog = field->_showSearchDialog();
    QApplication::processEvents();
    if (!dialog->model()->hasKeys())
        return state.SkipWithError("the dialog has no keys");
    typeKeystrokes(state, dialog->searchField(), dialog->listView(), texts);
    dialog->reject();
}

void BM_ItemSearchKeystroke(benchmark::State& state)
{
    const SharedItems items = makeItems(int(state.range(0)));
    const bool withKeys = state.range(1) != 0;
    const QStringList& texts = typedTexts();
    QWidget host;
    host.resize(1280, 720);
    host.show();
    if (withKeys) {
        auto* field = new SearchableItemDropdown(std::nullopt, items, QStringLiteral("AED"), {}, false, &host);
        typeIntoKeyedDialog(state, field, texts);
    } else {
        // The dialog's frame with the model as it was, and its barcode rules on the records.
        RecordsModel<SharedItems> model(items, &ItemSearchModal::matches, [](const Item& r) { return r.itemName.text(); });
        QLineEdit search(&host);
        QListView list(&host);
        list.setModel(&model);
        list.setUniformItemSizes(true);
        list.resize(568, 400);
        list.show();
        QObject::connect(&search, &QLineEdit::textChanged, &search, [&](const QString& text) {
            model.setQuery(text);
            const Item* match = ItemSearchModal::exactBarcodeMatch(*items, text);
            if (match)
                benchmark::DoNotOptimize(ItemSearchModal::longerBarcodeBegins(*items, text, match));
        });
        QApplication::processEvents();
        typeKeystrokes(state, &search, &list, texts);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_ItemSearchKeystroke)->ArgsProduct({{20000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ItemSearchKeysBuild(benchmark::State& state)
{
    const SharedItems items = makeItems(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ItemSearchKeys::build(items));
}
BENCHMARK(BM_ItemSearchKeysBuild)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ContactSearchKeystroke(benchmark::State& state)
{
    const SharedRecords<Ledger> ledgers = makeLedgers(int(state.range(0)));
    const bool withKeys = state.range(1) != 0;
    const QStringList texts = {QStringLiteral("c"), QStringLiteral("cu"), QStringLiteral("cust"), QStringLiteral("customer 01"),
                               QStringLiteral("+9715"), QString()};
    QWidget host;
    host.resize(1280, 720);
    host.show();
    if (withKeys) {
        auto* field = new SearchableContactDropdown(QString(), ledgers, QStringLiteral("Customer"), {}, &host);
        typeIntoKeyedDialog(state, field, texts);
    } else {
        RecordsModel<SharedRecords<Ledger>> model(ledgers, &ContactSearchModal::matches, [](const Ledger& l) { return l.name; });
        QLineEdit search(&host);
        QListView list(&host);
        list.setModel(&model);
        list.setUniformItemSizes(true);
        list.resize(518, 380);
        list.show();
        QObject::connect(&search, &QLineEdit::textChanged, &search, [&](const QString& text) { model.setQuery(text); });
        QApplication::processEvents();
        typeKeystrokes(state, &search, &list, texts);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_ContactSearchKeystroke)->ArgsProduct({{5000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }

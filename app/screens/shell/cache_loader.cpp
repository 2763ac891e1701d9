#include "screens/shell/cache_loader.h"

#include "models/registry.h"
#include "dashboard/dashboard_metrics.h"
#include "services/api_client.h"
#include "services/workspace_lists_service.h"
#include "utils/async.h"
#include "base/background.h"

#include <QPointer>
#include <QPromise>

namespace {

constexpr int kCacheSteps = 6;

// Records read straight from a reply's text, on the thread that read the reply.
template <class Record>
using RecordsRead = std::shared_ptr<std::optional<RecordList<Record>>>;

// Reads a reply's text with `read` (a list's readReply), keeping its records in `into` and
// handing on the rest of the reply.
template <class Record>
ApiClient::TextReader readerInto(const RecordsRead<Record>& into, RecordReplyReading<Record> (*read)(const QByteArray&, qsizetype))
{
    return [into, read](const QByteArray& text) {
        RecordReplyReading<Record> reading = read(text, JsonUtil::kParseInPiecesBytes);
        *into = std::move(reading.list);
        return std::move(reading.text);
    };
}

// The records read with a reply, taken out of `read`; null when the reply was not read so (its
// JSON rows, moved out of `found`, are in `rows` then).
template <class Record>
std::shared_ptr<RecordList<Record>> takeRead(const RecordsRead<Record>& read, Json& found, std::shared_ptr<JsonList>& rows)
{
    if (!*read) {
        rows = std::make_shared<JsonList>(std::move(found.get_ref<Json::array_t&>()));
        return nullptr;
    }
    auto records = std::make_shared<RecordList<Record>>(std::move(**read));
    read->reset();
    return records;
}

} // namespace

// What one cache load gathers step by step: each list that arrived whole, with what is made from
// it on a worker (voucher totals, chart-of-accounts rows, the dashboard's whole-list figures).
// Nothing of it is reachable from the screens before the last step hands it all over at once; a
// list whose reply failed stays null, and the cached one stays.
struct CacheLoadState : CacheHandover {
    QPromise<void> promise;
    bool finished = false;
    // The base currency of the workspace the load started from.
    QString startBase;
    // The six lists are asked for at once, each on a connection of its own, and each is decoded
    // on a worker as it comes: the load is installed once every reply has come and every decode
    // has ended.
    int fetching = 0;
    int decoding = 0;
    // The vouchers, the ledgers and the items as read straight from their replies' texts (on
    // the thread that read each reply), until the reply is judged.
    RecordsRead<Voucher> vouchersRead = std::make_shared<std::optional<RecordList<Voucher>>>();
    RecordsRead<Ledger> ledgersRead = std::make_shared<std::optional<RecordList<Ledger>>>();
    RecordsRead<Item> itemsRead = std::make_shared<std::optional<RecordList<Item>>>();

    ~CacheLoadState()
    {
        // Rows never installed, or the ones they replaced: many small records, freed on a worker.
        if (chartRows && chartRows->size() > 1000)
            dropInBackground(std::move(chartRows));
        // Records read for a load that was superseded before it took them, likewise.
        dropUntaken(vouchersRead);
        dropUntaken(ledgersRead);
        dropUntaken(itemsRead);
    }

private:
    template <class Record>
    static void dropUntaken(RecordsRead<Record>& read)
    {
        if (read.use_count() == 1 && *read && (*read)->size() > 1000)
            dropInBackground(std::move(**read));
    }
};

namespace {
void finish(CacheLoadState& load)
{
    if (!load.finished) {
        load.finished = true;
        load.promise.finish();
    }
}
} // namespace

CacheLoader::CacheLoader(QObject* parent) : QObject(parent) {}

void CacheLoader::supersede()
{
    ++m_loadGeneration; // a load still running for this user writes nothing more
    m_isLoadingCaches = false;
}

// After a sale the lists reload behind the POS terminal: it stays on screen, usable, with the
// lists it has, and takes the new ones in the rebuild that ends the load, once all have arrived.
// Leaving the terminal meanwhile shows the spinner as any load does.
QFuture<void> CacheLoader::loadBehindPos(const std::optional<QString>& dataid, const Workspace& shown)
{
    m_behindPosGeneration = m_loadGeneration + 1;
    QFuture<void> load = this->load(dataid, shown);
    if (m_behindPosGeneration != m_loadGeneration)
        m_behindPosGeneration = -1; // no load started
    return load;
}

QFuture<void> CacheLoader::load(const std::optional<QString>& dataid, const Workspace& shown)
{
    if (!dataid)
        return QtFuture::makeReadyFuture();
    const int generation = ++m_loadGeneration;
    m_isLoadingCaches = true;
    auto load = std::make_shared<CacheLoadState>();
    load->dataid = *dataid;
    load->startBase = shown.baseCurrency;
    load->promise.start();
    QFuture<void> future = load->promise.future();
    load->fetching = kCacheSteps;
    // The lists are asked for before the shell lays out the spinner, so that they are on their way
    // meanwhile.
    for (int step = 0; step < kCacheSteps; ++step)
        fetchList(generation, step, load, shown);
    return future;
}

void CacheLoader::fetchList(int generation, int step, std::shared_ptr<CacheLoadState> load, const Workspace& shown)
{
    QPointer<CacheLoader> self(this);
    // The copy held is asked for again only if it changed, when it is this workspace's.
    const QByteArray validator = shown.validators.of(load->dataid, ListValidators::List(step));
    load->sent[step] = validator;
    // The vouchers, the ledgers and the items are decoded from the reply's text as it is read (a
    // large list in runs on several threads), never built as JSON: that spares a pass over the
    // list and the JSON's memory, which the other lists' decoding would otherwise wait on beside
    // it. The other lists arrive as JSON.
    ApiClient::TextReader reader;
    if (step == 0)
        reader = readerInto<Voucher>(load->vouchersRead, &Voucher::readReply);
    else if (step == 1)
        reader = readerInto<Ledger>(load->ledgersRead, &Ledger::readReply);
    else if (step == 2)
        reader = readerInto<Item>(load->itemsRead, &ItemRecords::readReply);
    afterAll(WorkspaceListsService::fetch(ListValidators::List(step), load->dataid, validator, std::move(reader)),
        [self, generation, step, load](ApiClient::ListReply reply) {
            --load->fetching;
            if (!self || generation != self->m_loadGeneration) {
                // Superseded by a later load or by a sign-out (or the shell is gone): nothing
                // of it is installed.
                finish(*load);
                return;
            }
            self->receiveList(generation, step, load, std::move(reply));
        });
}

void CacheLoader::finishIfComplete(const std::shared_ptr<CacheLoadState>& load)
{
    if (load->fetching == 0 && load->decoding == 0 && !load->finished)
        finishLoad(load);
}

// Every list of the current load has come and been decoded: the load is handed over.
void CacheLoader::finishLoad(const std::shared_ptr<CacheLoadState>& load)
{
    m_isLoadingCaches = false;
    emit handedOver(*load);
    // The lists are the shell's now: the load keeps only the rows they replaced, freed with it.
    std::shared_ptr<RegistryList> replacedRows = std::move(load->chartRows);
    static_cast<CacheHandover&>(*load) = CacheHandover();
    load->chartRows = std::move(replacedRows);
    finish(*load);
}

template <class Make, class Keep>
void CacheLoader::stepInBackground(int generation, std::shared_ptr<CacheLoadState> load, Make make, Keep keep)
{
    QPointer<CacheLoader> self(this);
    ++load->decoding;
    afterAll(inBackground(std::move(make)), [self, generation, load, keep = std::move(keep)](auto made) mutable {
        --load->decoding;
        if (!self) {
            finish(*load);
            dropInBackground(std::move(made));
            return;
        }
        if (generation != self->m_loadGeneration) {
            dropInBackground(std::move(made)); // a superseded load's lists, freed on a worker
            finish(*load);
            return;
        }
        keep(*load, made);
        self->finishIfComplete(load);
    });
}

// A list's records go into the load state: the vouchers, the ledgers, the items, the currencies
// and the timesheets by way of a worker that decodes them into records (their JSON freed there)
// and makes what is read from the whole list, the others at once.
void CacheLoader::receiveList(int generation, int step, std::shared_ptr<CacheLoadState> load, ApiClient::ListReply listReply)
{
    if (listReply.notModified) {
        // The copy held is the server's list as it stands: it stays, with its validator.
        load->current[step] = true;
        load->validators[step] = std::move(listReply.validator);
        finishIfComplete(load);
        return;
    }
    Json& reply = listReply.reply;
    // Only a successful reply with a list replaces a cached list; anything else (a body-less
    // success, a page that was not JSON, a "data" that is no list) leaves the old list in place.
    auto found = JsonUtil::isSuccess(reply) ? reply.find("data") : reply.end();
    if (found == reply.end() || !found->is_array()) {
        finishIfComplete(load);
        return;
    }
    // The validator goes with the list if the list is installed.
    load->validators[step] = std::move(listReply.validator);
    if (step == 0) {
        // The records read with the reply, or else the reply's JSON rows, decoded on the worker.
        std::shared_ptr<JsonList> rows;
        std::shared_ptr<RecordList<Voucher>> read = takeRead(load->vouchersRead, *found, rows);
        reply = Json();
        struct Made {
            SharedRecords<Voucher> list;
            SharedVoucherTotals totals;
        };
        stepInBackground(generation, load,
            // The totals in the base currency as it stands (a load that changes it has them made again).
            [read, rows, base = load->startBase] {
                Made m;
                if (read) {
                    m.list = makeSharedRecords(std::move(*read));
                } else {
                    m.list = makeSharedRecords(Voucher::decodeList(*rows));
                    *rows = JsonList(); // the JSON goes here, on the worker
                }
                m.totals = std::make_shared<const VoucherTotals>(VoucherTotals::of(*m.list, base));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.vouchers = std::move(m.list);
                l.voucherTotals = std::move(m.totals);
            });
        return;
    }
    if (step == 1) {
        // The records read with the reply, or else the reply's JSON rows, decoded on the worker.
        std::shared_ptr<JsonList> rows;
        std::shared_ptr<RecordList<Ledger>> read = takeRead(load->ledgersRead, *found, rows);
        reply = Json();
        struct Made {
            SharedRecords<Ledger> list;
            std::shared_ptr<RegistryList> rows;
            SharedListFigure inventory;
        };
        // The rows name the base currency as it stood when the ledgers arrived.
        stepInBackground(generation, load,
            [read, rows, base = load->startBase] {
                Made m;
                if (read) {
                    m.list = makeSharedRecords(std::move(*read));
                } else {
                    m.list = makeSharedRecords(Ledger::decodeList(*rows));
                    JsonList().swap(*rows); // the JSON goes here, on the worker
                }
                m.rows = std::make_shared<RegistryList>(chartOfAccountsRows(*m.list, base));
                m.inventory = std::make_shared<const ListFigure>(ListFigure::of(*m.list, DashboardFigures::inventoryValue(*m.list)));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.ledgers = std::move(m.list);
                l.chartRows = std::move(m.rows);
                l.inventory = std::move(m.inventory);
            });
        return;
    }
    if (step == 2) {
        // The records read with the reply, or else the reply's JSON rows, decoded on a worker
        // and freed on another one.
        std::shared_ptr<JsonList> rows;
        std::shared_ptr<RecordList<Item>> read = takeRead(load->itemsRead, *found, rows);
        reply = Json();
        stepInBackground(generation, load,
            [read, rows] {
                if (read)
                    return makeSharedRecords(std::move(*read));
                SharedItems items = makeSharedRecords(ItemRecords::decodeList(*rows));
                dropInBackground(std::move(*rows));
                return items;
            },
            [](CacheLoadState& l, SharedItems& items) { l.items = std::move(items); });
        return;
    }
    // The reply is ours alone: its records move into the new list instead of being copied.
    auto records = std::make_shared<JsonList>(std::move(found->get_ref<Json::array_t&>()));
    reply = Json();
    switch (step) {
    case 4: {
        struct Made {
            SharedRecords<Timesheet> list;
            SharedListFigure unbilled;
        };
        stepInBackground(generation, load,
            [records] {
                Made m;
                m.list = makeSharedRecords(Timesheet::decodeList(*records));
                *records = JsonList(); // the JSON goes here, on the worker
                m.unbilled = std::make_shared<const ListFigure>(ListFigure::of(*m.list, DashboardFigures::unbilledTimeValue(*m.list)));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.timesheets = std::move(m.list);
                l.unbilledTime = std::move(m.unbilled);
            });
        return;
    }
    case 3: {
        struct Made {
            SharedRecords<Currency> list;
            ExchangeRates rates;
            std::optional<QString> base;
        };
        stepInBackground(generation, load,
            [records] {
                Made m;
                RecordList<Currency> list = Currency::decodeList(*records);
                *records = JsonList(); // the JSON goes here, on the worker
                m.rates = ExchangeRates::of(list);
                for (const Currency& c : list)
                    if (c.isBase)
                        m.base = c.code;
                m.list = makeSharedRecords(std::move(list));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.currencies = std::move(m.list);
                l.exchangeRates = std::move(m.rates);
                l.baseCurrency = std::move(m.base);
            });
        return;
    }
    case 5:
        try {
            BranchList list;
            bool whole = true;
            for (const Json& element : *records) {
                if (!element.is_object()) {
                    whole = false;
                    break;
                }
                list.push_back(Branch::fromJson(element));
            }
            if (whole && !list.empty())
                load->branches = std::make_shared<BranchList>(std::move(list));
        } catch (const std::exception&) {
        }
        break;
    }
    finishIfComplete(load);
}

// The lists of a finished load replace the shown ones together, with what was made from them, in
// a new workspace that carries over the lists whose reply failed.
SharedWorkspace CacheHandover::workspaceOver(const Workspace& shown) const
{
    auto next = std::make_shared<Workspace>(shown);
    Workspace& w = *next;
    // Each list keeps the validator of what it now holds: a new list the one it came with, a
    // list the server called current its own (unless the list was replaced meanwhile), a list
    // whose reply failed the one it had (none when it was another workspace's).
    ListValidators validators;
    validators.dataid = dataid;
    const bool replaced[ListValidators::Count] = {vouchers != nullptr, ledgers != nullptr, items != nullptr,
                                                  currencies != nullptr, timesheets != nullptr, branches != nullptr};
    for (int list = 0; list < ListValidators::Count; ++list) {
        const QByteArray held = shown.validators.of(dataid, ListValidators::List(list));
        if (replaced[list])
            validators.tags[list] = this->validators[list];
        else if (current[list])
            validators.tags[list] = held == sent[list] ? this->validators[list] : QByteArray();
        else
            validators.tags[list] = held;
    }
    w.validators = std::move(validators);
    if (vouchers) {
        w.vouchers = vouchers;
        w.voucherTotals = voucherTotals;
    }
    if (ledgers)
        w.ledgers = ledgers;
    if (items)
        w.items = items;
    if (currencies) {
        w.currencies = currencies;
        // Filled in place: whoever holds the shell's rates reads the new ones.
        *w.exchangeRates = exchangeRates;
        if (baseCurrency)
            w.baseCurrency = *baseCurrency;
    }
    if (timesheets)
        w.timesheets = timesheets;
    if (branches)
        w.branches = branches;
    return next;
}

// The chart of accounts' rows for the ledgers. Reads only its arguments: may run on any thread.
RegistryList CacheLoader::chartOfAccountsRows(const RecordList<Ledger>& ledgers, const QString& baseCurrency)
{
    RegistryList chart;
    chart.reserve(ledgers.size());
    for (const Ledger& ledger : ledgers) {
        const QString& code = ledger.has(Ledger::LedgerCode) ? ledger.ledgerCode : ledger.code;
        const QString type = ledger.has(Ledger::GroupType) ? ledger.groupType
                             : ledger.has(Ledger::Type)    ? ledger.type
                                                           : QStringLiteral("Asset");
        chart.push_back(makeRegistryRow({
            {QStringLiteral("code"), code},
            {QStringLiteral("name"), ledger.name},
            {QStringLiteral("type"), type},
            {QStringLiteral("balance"), ledger.currentBalance.text(baseCurrency, Money::Format::Plain)},
            {QStringLiteral("status"), ledger.has(Ledger::Status) ? ledger.status : QStringLiteral("Active")},
        }));
    }
    return chart;
}


/*
 * Supplies the tax rates through a chain of sources that all feed one process-wide list,
 * s_cachedRates. fetchRates returns that list when it is set. Otherwise it asks the server when
 * the "taxApiUrl" preference is non-blank, then reads the JSON copy stored under
 * "tax_rates_cache", then the bundled asset, and last uses one built-in rate. A server or asset
 * list is also written back as the stored copy, so a later start reads it from the preferences.
 * saveRates and replaceRates set the shared list directly; the testing hooks clear it and redirect
 * the asset path.
 */
#include "utils/async.h"
#include "services/tax/tax_service.h"

#include "services/api_client.h"
#include "prefs/preferences_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QPromise>

// Kept outside the anonymous namespace because Q_INIT_RESOURCE may not be used inside a namespace.
// The static lambda makes the registration run once per process.
static void initAssetResources()
{
    // The assets live in the static core library; make sure its resource data is registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(assets);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {
// Null until a source or a setter fills it. Every method here that obtains a list assigns it.
TaxRateList s_cachedRates;
// Empty means the built-in kAssetPath is read.
QString s_assetPathOverride;

PreferencesStore& prefs()
{
    PreferencesStore& store = PreferencesStore::instance();
    // load() runs on every access and its result is ignored, so a failed load reads as absent
    // preferences.
    store.load();
    return store;
}

bool serverStepEnabled()
{
    // Only the preference's presence counts here. A missing or whitespace-only value skips the
    // server step, and the request itself goes to kServerPath through ApiClient.
    const auto url = prefs().text(QString::fromLatin1(TaxService::kApiUrlKey));
    return url && !url->trimmed().isEmpty();
}

// Every element must be an object that reads as a rate; otherwise nothing is returned.
std::optional<QList<TaxRate>> readRateArray(const Json& array)
{
    if (!array.is_array())
        return std::nullopt;
    QList<TaxRate> rates;
    // An empty array passes the loop and yields an empty list, not nullopt.
    rates.reserve(qsizetype(array.size()));
    for (const Json& element : array) {
        if (!element.is_object())
            return std::nullopt;
        auto rate = TaxRate::fromJson(element);
        if (!rate)
            return std::nullopt;
        rates.append(*rate);
    }
    return rates;
}
} // namespace

TaxRateList TaxService::cachedRates() { return s_cachedRates; }

TaxRate TaxService::builtInRate()
{
    return TaxRate(QStringLiteral("UAE_0"), QStringLiteral("AE"), QStringLiteral("VAT 5%"), 0.05, true);
}

void TaxService::resetForTesting()
{
    s_cachedRates.reset();
    s_assetPathOverride.clear();
}

void TaxService::setAssetPathForTesting(const QString& path) { s_assetPathOverride = path; }

QFuture<TaxRateList> TaxService::fetchRates(bool forceRefresh) const
{
    // With a list in memory, no source is consulted unless forceRefresh is set.
    if (s_cachedRates && !forceRefresh)
        return QtFuture::makeReadyFuture(s_cachedRates);

    if (!serverStepEnabled())
        return QtFuture::makeReadyFuture(_loadLocal());

    auto promise = std::make_shared<QPromise<TaxRateList>>();
    promise->start();
    QFuture<TaxRateList> result = promise->future();
    auto finishWith = [promise](const TaxRateList& list) {
        promise->addResult(list);
        promise->finish();
    };
    afterAll(ApiClient::get(QString::fromLatin1(kServerPath)), [finishWith](const Json& reply) {
        if (TaxRateList list = _readServerReply(reply)) {
            // The shared list is replaced before the write starts. If the write then fails,
            // _loadLocal's list overwrites it again.
            s_cachedRates = list;
            // The list is returned once its write has ended; a failed write falls back to the
            // next step, as any failure of the server step does.
            afterAll(_persistLocally(*list), [finishWith, list](bool written) {
                finishWith(written ? list : _loadLocal());
            });
            return;
        }
        // A failed request, a reply without success or malformed data all fall through to the
        // stored copy.
        finishWith(_loadLocal());
    });
    return result;
}

QFuture<bool> TaxService::saveRates(TaxRateList rates) const
{
    if (!rates)
        rates = makeTaxRateList();
    s_cachedRates = rates;
    return _persistLocally(*rates);
}

void TaxService::replaceRates(TaxRateList rates) const
{
    s_cachedRates = rates ? std::move(rates) : makeTaxRateList();
}

TaxRateList TaxService::_readServerReply(const Json& reply)
{
    if (!reply.is_object())
        return nullptr;
    auto success = reply.find("success");
    // Only a JSON boolean true counts; 1 or "true" is rejected.
    if (success == reply.end() || !success->is_boolean() || !success->get<bool>())
        return nullptr;
    auto data = reply.find("data");
    if (data == reply.end())
        return nullptr;
    // Every element must read as a rate, or the whole reply is rejected.
    // {"success":true,"data":[]} is accepted as an empty list.
    auto rates = readRateArray(*data);
    if (!rates)
        return nullptr;
    return makeTaxRateList(std::move(*rates));
}

TaxRateList TaxService::_loadLocal()
{
    // Unlike the server and asset steps, a list read here is not written back, since it already is
    // the stored copy.
    const auto stored = prefs().value(QString::fromLatin1(kCacheKey));
    if (!stored || (stored->is_string() && stored->get<std::string>().empty()))
        return _loadFromAsset();
    // A copy that cannot be read is replaced by the asset's list rather than breaking tax for good.
    if (!stored->is_string())
        return _loadFromAsset();
    auto parsed = JsonUtil::parse(QString::fromStdString(stored->get<std::string>()));
    if (!parsed)
        return _loadFromAsset();
    auto rates = readRateArray(*parsed);
    if (!rates)
        return _loadFromAsset();
    // An empty stored array is accepted and becomes an empty shared list.
    s_cachedRates = makeTaxRateList(std::move(*rates));
    return s_cachedRates;
}

TaxRateList TaxService::_loadFromAsset()
{
    initAssetResources();
    auto readAsset = []() -> std::optional<QList<TaxRate>> {
        // The asset is an object mapping a country code to an array of {"name", "rate"} entries.
        const QString path = s_assetPathOverride.isEmpty() ? QString::fromLatin1(kAssetPath) : s_assetPathOverride;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        auto parsed = JsonUtil::parse(file.readAll());
        if (!parsed || !parsed->is_object())
            return std::nullopt;
        QList<TaxRate> rates;
        for (auto it = parsed->begin(); it != parsed->end(); ++it) {
            if (!it.value().is_array())
                return std::nullopt;
            const QString country = QString::fromStdString(it.key());
            int i = 0;
            for (const Json& entry : it.value()) {
                if (!entry.is_object())
                    return std::nullopt;
                auto name = entry.find("name");
                auto rate = entry.find("rate");
                // Any malformed entry rejects the whole asset, so the built-in rate is used
                // instead.
                if (name == entry.end() || !name->is_string() || rate == entry.end() || !rate->is_number())
                    return std::nullopt;
                // Ids are the country plus the entry's position. The second "AE" entry becomes
                // "AE_1".
                rates.append(TaxRate(country + QLatin1Char('_') + QString::number(i), country,
                                     QString::fromStdString(name->get<std::string>()), rate->get<double>(), true));
                ++i;
            }
        }
        return rates;
    };

    if (auto rates = readAsset()) {
        s_cachedRates = makeTaxRateList(std::move(*rates));
        // The write's future is not awaited; the list is returned before it finishes.
        _persistLocally(*s_cachedRates);
        return s_cachedRates;
    }
    // Not written to the preferences, so the next start tries the asset again.
    s_cachedRates = makeTaxRateList({builtInRate()});
    return s_cachedRates;
}

QFuture<bool> TaxService::_persistLocally(const QList<TaxRate>& rates)
{
    Json array = Json::array();
    for (const TaxRate& r : rates)
        array.push_back(r.toJson());
    // Each rate's toJson forms the array, stored as one text preference that _loadLocal parses
    // back.
    return PreferencesStore::instance().setText(QString::fromLatin1(kCacheKey),
                                                QString::fromUtf8(JsonUtil::dump(array)));
}

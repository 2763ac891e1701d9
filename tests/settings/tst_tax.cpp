/*
 * Tests the tax-rate model and the service that supplies rates: TaxRate's JSON reading and
 * writing, grouping by country, TaxEngine's breakdown for one country, and the order in which
 * TaxService falls back through its sources. The tests show this order: a held list in memory;
 * then the server, tried only when the API switch key is non-blank; then the copy stored under
 * kCacheKey; then the asset file; and last a single built-in AE rate. init and cleanup clear the
 * service's memory and give each test its own temporary preference store, so no list or stored
 * copy carries from one test to the next.
 */
#include "test_main.h"
#include "temp_prefs.h"
#include "test_server.h"

#include "tax/tax_rate.h"
#include "services/api_client.h"
#include "services/tax/tax_engine.h"
#include "services/tax/tax_service.h"
#include "prefs/preferences_store.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

// Needed so that Json can be a QTest data column, as the unreadable-copy rows need in order to
// store non-text values.
Q_DECLARE_METATYPE(Json)

static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace {
// The fetches below request this path, joined to the ApiClient base URL, which the test server
// answers.
const QByteArray kServerPath = "/kestrova_backend/index.php/api/tax-rates";

// Each call takes a fresh id r1, r2, … from the static counter. The counter keeps running across
// tests, so callers compare rate values through ratesOf, never ids.
TaxRate rate(const char* country, double r, bool active = true, const char* name = "VAT")
{
    static int n = 0;
    return TaxRate(QStringLiteral("r%1").arg(++n), QString::fromLatin1(country), QString::fromLatin1(name), r, active);
}

// Keeps only the numbers, so comparisons ignore the generated ids and names.
QList<double> ratesOf(const QList<TaxRate>& list)
{
    QList<double> out;
    for (const auto& r : list)
        out << r.rate;
    return out;
}

// The list the shipped asset gives, in file order.
QList<TaxRate> assetRates()
{
    // The resource has to be registered before the qrc path can be opened; a file that cannot be
    // opened yields an empty list.
    initAssets();
    QFile f(QStringLiteral(":/assets/tax_rates.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The asset is an object keyed by country, and each value is an array of {name, rate} entries.
    const Json j = Json::parse(f.readAll().toStdString());
    QList<TaxRate> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The index restarts for each key, so the ids run AE_0, AE_1, then IN_0, and the country
        // is the key exactly as written.
        int i = 0;
        for (const Json& e : it.value())
            out << TaxRate(QString::fromStdString(it.key()) + "_" + QString::number(i++),
                           QString::fromStdString(it.key()), QString::fromStdString(e["name"].get<std::string>()),
                           e["rate"].get<double>(), true);
    }
    return out;
}

QString storedCache()
{
    // Returns a visible marker instead of an empty optional, so an absent key and a stored empty
    // text compare as different strings.
    return PreferencesStore::instance().text(QString::fromLatin1(TaxService::kCacheKey)).value_or(QStringLiteral("<absent>"));
}

QString cacheTextOf(const QList<TaxRate>& rates)
{
    // Builds the text the service is expected to store, through the same toJson and dump, so
    // stored copies can be compared as exact text.
    Json a = Json::array();
    for (const auto& r : rates)
        a.push_back(r.toJson());
    return QString::fromUtf8(JsonUtil::dump(a));
}

TaxRateList fetch(bool force = false)
{
    // A new TaxService object is made for every call. The tests further down show that the held
    // list is shared between such objects.
    QFuture<TaxRateList> f = TaxService().fetchRates(force);
    // Waits at most 10 s. A timeout returns a null list, which the callers' QVERIFY(list) turns
    // into a failure.
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 10000))
        return nullptr;
    return f.result();
}
} // namespace

class TestTax : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Order matters: first the service's memory is cleared, then a fresh store is made, and
        // only then is it loaded, so nothing from the last test is read.
        TaxService::resetForTesting();
        m_prefs = std::make_unique<TempPrefs>();
        PreferencesStore::instance().load();
    }
    void cleanup()
    {
        // The temporary store goes first, then the memory is cleared, so a list held by the
        // service cannot outlive its store.
        m_prefs.reset();
        TaxService::resetForTesting();
    }

    // ---- model ----

    void fromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("isActive");

        QTest::newRow("full") << R"({"id":"AE_0","country":"AE","name":"VAT 5%","rate":0.05,"isActive":false})" << true
                              << "AE_0" << "AE" << "VAT 5%" << 0.05 << false;
        // A numeric id reads as its text "7" and the country is upper-cased. The missing name
        // reads as empty and the missing isActive as true.
        QTest::newRow("numeric id") << R"({"id":7,"country":"in","rate":0.18})" << true << "7" << "IN" << "" << 0.18 << true;
        // countryCode is used when country is absent. An integer rate stays 5.0 and is not turned
        // into a fraction.
        QTest::newRow("countryCode, integer rate") << R"({"id":"x","countryCode":"ae","rate":5})" << true << "x" << "AE"
                                                   << "" << 5.0 << true;
        QTest::newRow("country wins over countryCode") << R"({"id":"x","country":"sa","countryCode":"ae"})" << true
                                                       << "x" << "SA" << "" << 0.0 << true;
        // A null country counts as absent, so countryCode applies.
        QTest::newRow("null country falls to countryCode") << R"({"id":"x","country":null,"countryCode":"om"})" << true
                                                           << "x" << "OM" << "" << 0.0 << true;
        QTest::newRow("nulls are defaults") << R"({"id":"x","name":null,"rate":null,"isActive":null})" << true << "x"
                                            << "" << "" << 0.0 << true;
        // A number given as name is taken in its text form, "12".
        QTest::newRow("name as text form") << R"({"id":"x","name":12})" << true << "x" << "" << "12" << 0.0 << true;
        // A wrongly typed rate or isActive makes the whole read fail, not just fall back to a
        // default.
        QTest::newRow("rate as text fails") << R"({"id":"x","rate":"0.05"})" << false << "" << "" << "" << 0.0 << true;
        QTest::newRow("isActive as number fails") << R"({"id":"x","isActive":1})" << false << "" << "" << "" << 0.0
                                                  << true;
        // The input must be a JSON object; an array is refused.
        QTest::newRow("no object fails") << R"([1,2])" << false << "" << "" << "" << 0.0 << true;
    }
    void fromJson()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        const auto r = TaxRate::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(r.has_value(), reads);
        // The remaining columns are fetched only for rows that read.
        if (!reads)
            return;
        QFETCH(QString, id);
        QFETCH(QString, country);
        QFETCH(QString, name);
        QFETCH(double, rate);
        QFETCH(bool, isActive);
        QCOMPARE(r->id, id);
        QCOMPARE(r->country, country);
        QCOMPARE(r->name, name);
        // QCOMPARE on doubles is fuzzy, so values that differ only in the last bits still match.
        QCOMPARE(r->rate, rate);
        QCOMPARE(r->isActive, isActive);
    }

    void fromJsonWithoutIdUsesTheClock()
    {
        // The clock is read before and after the call, so the id's millisecond part must lie
        // between these two readings.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto r = TaxRate::fromJson(Json::object());
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(r);
        QVERIFY(r->id.startsWith("tax_"));
        // mid(4) drops the "tax_" prefix so the number can be parsed.
        const qint64 ms = r->id.mid(4).toLongLong();
        QVERIFY(ms >= before && ms <= after);
        QCOMPARE(r->country, QString());
        QCOMPARE(r->rate, 0.0);
        QVERIFY(r->isActive);
    }

    void toJsonOrderAndKinds()
    {
        const TaxRate r(QStringLiteral("AE_0"), QStringLiteral("AE"), QStringLiteral("VAT 5%"), 5, true);
        // Keys come out in a fixed order, and an integer rate is written as 5.0. A TaxComponent
        // keeps only the name and the rate.
        QCOMPARE(JsonUtil::dump(r.toJson()), QByteArray(R"({"id":"AE_0","country":"AE","name":"VAT 5%","rate":5.0,"isActive":true})"));
        QCOMPARE(JsonUtil::dump(TaxComponent::fromRate(r).toJson()), QByteArray(R"({"name":"VAT 5%","rate":5.0})"));
        // What toJson writes reads back as the same rate.
        QCOMPARE(*TaxRate::fromJson(r.toJson()), r);
    }

    void copyWithKeepsTheId()
    {
        const TaxRate r(QStringLiteral("AE_0"), QStringLiteral("AE"), QStringLiteral("VAT 5%"), 0.05, true);
        // Everything except the id is replaced. The check that follows shows the original is left
        // as it was.
        const TaxRate edited = r.copyWith(QStringLiteral("SA"), QStringLiteral("VAT 15%"), 0.15, false);
        QCOMPARE(edited, TaxRate(QStringLiteral("AE_0"), QStringLiteral("SA"), QStringLiteral("VAT 15%"), 0.15, false));
        QCOMPARE(r.country, QStringLiteral("AE"));
    }

    void groupByCountrySkipsInactiveAndKeepsOrder()
    {
        // Input: AE 0.05, IN 0.18, AE 0.01 (inactive), AE 0.02. Groups follow the order of first
        // appearance, and the inactive 0.01 is dropped, leaving AE {0.05, 0.02}.
        const QList<TaxRate> list{rate("AE", 0.05), rate("IN", 0.18), rate("AE", 0.01, false), rate("AE", 0.02)};
        const TaxRateGroups groups = groupByCountry(list);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].first, QStringLiteral("AE"));
        QCOMPARE(ratesOf(groups[0].second), (QList<double>{0.05, 0.02}));
        QCOMPARE(groups[1].first, QStringLiteral("IN"));
        QCOMPARE(ratesOf(groups[1].second), (QList<double>{0.18}));
    }

    void breakdown_data()
    {
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QList<double>>("components");
        QTest::addColumn<double>("total");
        // AE sums its active rates, 0.05 + 0.02 = 0.07. FR has no group and takes the DEFAULT 0.1,
        // or nothing when there is no DEFAULT.
        QTest::newRow("own group") << false << "AE" << QList<double>{0.05, 0.02} << 0.07;
        QTest::newRow("no group, DEFAULT") << true << "FR" << QList<double>{0.1} << 0.1;
        QTest::newRow("no group, no DEFAULT") << false << "FR" << QList<double>{} << 0.0;
        // OM has only an inactive rate, so it falls to DEFAULT just as a missing country does.
        QTest::newRow("only inactive rates, DEFAULT") << true << "OM" << QList<double>{0.1} << 0.1;
        // Matching is case-sensitive: "ae" does not find the AE group.
        QTest::newRow("case matters") << false << "ae" << QList<double>{} << 0.0;
    }
    void breakdown()
    {
        QFETCH(bool, withDefault);
        QFETCH(QString, country);
        QFETCH(QList<double>, components);
        QFETCH(double, total);
        QList<TaxRate> list{rate("AE", 0.05), rate("IN", 0.18), rate("AE", 0.01, false), rate("AE", 0.02),
                            rate("OM", 0.05, false)};
        if (withDefault)
            list << rate("DEFAULT", 0.1);
        // The saved list becomes the one the engine's lookup sees, so no server, stored copy or
        // asset is involved.
        QVERIFY(TempPrefs::written(TaxService().saveRates(makeTaxRateList(list))));

        QFuture<TaxBreakdown> f = TaxEngine(country).calculateTax();
        QTRY_VERIFY(f.isFinished());
        const TaxBreakdown b = f.result();
        QList<double> got;
        for (const auto& c : b.components)
            got << c.rate;
        QCOMPARE(got, components);
        // Fuzzy double compare, so 0.05 + 0.02 matches 0.07 even if the sum differs from 0.07 in
        // the last bits.
        QCOMPARE(b.totalRate, total);
    }

    // ---- sources ----

    void firstFetchLoadsTheAssetAndStoresIt()
    {
        // With no server switch and no stored copy, the first fetch reads the asset and writes it
        // under kCacheKey.
        const TaxRateList first = fetch();
        QVERIFY(first);
        QCOMPARE(*first, assetRates());
        QVERIFY(!first->isEmpty());
        QCOMPARE(storedCache(), cacheTextOf(assetRates()));

        // From memory: the same list object, even after the stored copy is gone.
        PreferencesStore::instance().remove(QString::fromLatin1(TaxService::kCacheKey));
        // Comparing get() pointers checks that memory hands back the very object, not an equal
        // copy.
        QCOMPARE(fetch().get(), first.get());
        QCOMPARE(TaxService::cachedRates().get(), first.get());
    }

    void assetRatesApplyToTheBillCountries()
    {
        // No rates were saved, so the engine reaches the asset through the service: AE gives 5 %,
        // and IN gives two entries that total 0.18.
        QFuture<TaxBreakdown> ae = TaxEngine(QStringLiteral("AE")).calculateTax();
        QTRY_VERIFY(ae.isFinished());
        QCOMPARE(ae.result().totalRate, 0.05);
        QFuture<TaxBreakdown> in = TaxEngine(QStringLiteral("IN")).calculateTax();
        QTRY_VERIFY(in.isFinished());
        QCOMPARE(in.result().components.size(), 2);
        QCOMPARE(in.result().totalRate, 0.18);
    }

    void forcedRefreshWithoutServerRereadsTheCopy()
    {
        TestServer server;
        // The server is set up and would answer, but kApiUrlKey is never set, so the request count
        // must stay 0.
        ApiClient::setBaseUrl(server.baseUrl() + "/kestrova_backend/index.php");
        server.on(kServerPath, Reply(200, Json::parse(R"({"success":true,"data":[]})")));

        const TaxRateList first = fetch();
        QCOMPARE(*first, assetRates());
        const QList<TaxRate> edited{TaxRate("k1", "AE", "Edited", 0.07, true)};
        // Replaces the stored copy behind the service's back, which shows which source each fetch
        // reads.
        PreferencesStore::instance().setText(QString::fromLatin1(TaxService::kCacheKey), cacheTextOf(edited));
        QCOMPARE(*fetch(), *first);  // not forced: memory
        // A forced fetch skips memory and reads the stored copy, and that copy then becomes the
        // list held in memory.
        QCOMPARE(*fetch(true), edited); // forced: the stored copy again
        QCOMPARE(*TaxService::cachedRates(), edited);

        PreferencesStore::instance().remove(QString::fromLatin1(TaxService::kCacheKey));
        // With neither memory (forced) nor a copy, the asset is read again.
        QCOMPARE(*fetch(true), assetRates()); // forced with no copy: the asset
        QCOMPARE(server.requestCount(), 0);
    }

    void serverListIsTakenAndStored()
    {
        TestServer server;
        ApiClient::setBaseUrl(server.baseUrl() + "/kestrova_backend/index.php");
        // Server rows go through fromJson: id 1 becomes "1", "ae" becomes "AE", and the missing
        // isActive becomes true.
        server.on(kServerPath, Reply(200, Json::parse(R"({"success":true,"data":[{"id":1,"country":"ae","name":"S","rate":0.06}]})")));
        // Any non-blank value turns the request on. The request still goes to the ApiClient base
        // URL plus kServerPath.
        PreferencesStore::instance().setText(QString::fromLatin1(TaxService::kApiUrlKey), QStringLiteral("anything"));

        const TaxRateList list = fetch();
        QVERIFY(list);
        QCOMPARE(*list, (QList<TaxRate>{TaxRate("1", "AE", "S", 0.06, true)}));
        QCOMPARE(server.requestCount(kServerPath), 1);
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        // A plain GET with no query string.
        QCOMPARE(server.lastRequest().query, QByteArray());
        QCOMPARE(storedCache(), cacheTextOf(*list));
        // A second fetch is answered from memory: same object, still one request.
        QCOMPARE(fetch().get(), list.get());
        QCOMPARE(server.requestCount(kServerPath), 1);
    }

    void storedEmptyArraySurvivesARestart()
    {
        {
            TestServer server;
            ApiClient::setBaseUrl(server.baseUrl() + "/kestrova_backend/index.php");
            // An empty data array from the server is a valid result: it is kept and stored as
            // "[]", not treated as a failure.
            server.on(kServerPath, Reply(200, Json::parse(R"({"success":true,"data":[]})")));
            PreferencesStore::instance().setText(QString::fromLatin1(TaxService::kApiUrlKey), QStringLiteral("x"));
            const TaxRateList list = fetch();
            QVERIFY(list);
            QVERIFY(list->isEmpty());
            QCOMPARE(storedCache(), QStringLiteral("[]"));
            // The switch is removed so that the fetch after the restart cannot try the server.
            PreferencesStore::instance().remove(QString::fromLatin1(TaxService::kApiUrlKey));
        }
        // A new run: nothing in memory, the store loaded again from its file.
        TaxService::resetForTesting();
        // Reloads the store from the same file, as a new process start would.
        PreferencesStore::instance().resetForTesting(m_prefs->path());
        // The stored "[]" is read as a valid empty list, so neither the asset nor the built-in
        // rate takes its place.
        const TaxRateList again = fetch();
        QVERIFY(again);
        QVERIFY(again->isEmpty());
        QFuture<TaxBreakdown> b = TaxEngine(QStringLiteral("AE")).calculateTax();
        QTRY_VERIFY(b.isFinished());
        // An empty list gives AE no components at all.
        QVERIFY(b.result().components.isEmpty());
    }

    void unusableServerRepliesFallThrough_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("taxApiUrl");
        QTest::newRow("success false") << 200 << R"({"success":false,"error":"x"})" << "on";
        QTest::newRow("no success") << 200 << R"({"data":[]})" << "on";
        QTest::newRow("data no array") << 200 << R"({"success":true,"data":{}})" << "on";
        QTest::newRow("element no object") << 200 << R"({"success":true,"data":[1]})" << "on";
        QTest::newRow("element does not read") << 200 << R"({"success":true,"data":[{"rate":"5"}]})" << "on";
        QTest::newRow("server error") << 500 << R"(oops)" << "on";
        // A value made only of spaces counts as off: the trimmed check at the end expects no
        // request.
        QTest::newRow("blank switch: no request") << 200 << R"({"success":true,"data":[]})" << "   ";
    }
    void unusableServerRepliesFallThrough()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, taxApiUrl);
        TestServer server;
        ApiClient::setBaseUrl(server.baseUrl() + "/kestrova_backend/index.php");
        // Raw bytes let a row send a body that is not JSON, such as "oops" with status 500.
        server.on(kServerPath, Reply::bytes(status, body.toUtf8(), "application/json"));
        const QList<TaxRate> stored{TaxRate("k1", "AE", "Stored", 0.05, true)};
        PreferencesStore::instance().setText(QString::fromLatin1(TaxService::kApiUrlKey), taxApiUrl);
        PreferencesStore::instance().setText(QString::fromLatin1(TaxService::kCacheKey), cacheTextOf(stored));

        const TaxRateList list = fetch();
        QVERIFY(list);
        // In every row the stored copy is what the fetch returns.
        QCOMPARE(*list, stored);
        QCOMPARE(server.requestCount(kServerPath), taxApiUrl.trimmed().isEmpty() ? 0 : 1);
    }

    void unreadableCopyGivesWayToTheAsset_data()
    {
        QTest::addColumn<Json>("stored");
        // Each row stores something the copy reader refuses: empty text, broken JSON, a non-array,
        // a bad element, or a number instead of text.
        QTest::newRow("empty text") << Json("");
        QTest::newRow("not JSON") << Json("[{\"id\":");
        QTest::newRow("not an array") << Json(R"({"id":"x"})");
        QTest::newRow("element no object") << Json("[1]");
        QTest::newRow("element does not read") << Json(R"([{"id":"x","rate":"0.05"}])");
        QTest::newRow("not a text") << Json(42);
    }
    void unreadableCopyGivesWayToTheAsset()
    {
        QFETCH(Json, stored);
        // setValue writes the Json value as it is, so the number 42 is stored as a number and not
        // as text.
        PreferencesStore::instance().setValue(QString::fromLatin1(TaxService::kCacheKey), stored);
        const TaxRateList list = fetch();
        QVERIFY(list);
        QCOMPARE(*list, assetRates());
        // The asset's list replaces the bad copy, so the next start reads it again.
        QCOMPARE(storedCache(), cacheTextOf(assetRates()));
    }

    void brokenAssetGivesTheBuiltInRate_data()
    {
        QTest::addColumn<QByteArray>("asset");
        // One bad entry spoils the whole asset even though the AE entry is fine, so the fallback
        // is the built-in rate, not a partial list.
        QTest::newRow("entry without rate") << QByteArray(R"({"AE":[{"name":"VAT 5%","rate":0.05}],"IN":[{"name":"GST"}]})");
        QTest::newRow("rate as text") << QByteArray(R"({"AE":[{"name":"VAT 5%","rate":"0.05"}]})");
        QTest::newRow("name not text") << QByteArray(R"({"AE":[{"name":5,"rate":0.05}]})");
        QTest::newRow("value no array") << QByteArray(R"({"AE":{"name":"VAT","rate":0.05}})");
        QTest::newRow("no object") << QByteArray(R"([])");
        QTest::newRow("not JSON") << QByteArray("{");
        // A null QByteArray means no file is written at all.
        QTest::newRow("missing") << QByteArray();
    }
    void brokenAssetGivesTheBuiltInRate()
    {
        QFETCH(QByteArray, asset);
        QTemporaryDir dir;
        const QString path = dir.path() + "/tax_rates.json";
        // isNull tells the "missing" row apart: a null array writes no file.
        if (!asset.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(asset);
        }
        // Points the service at the temporary file instead of the bundled resource.
        TaxService::setAssetPathForTesting(path);
        const TaxRateList list = fetch();
        QVERIFY(list);
        // The built-in rate has the id "UAE_0" but the country "AE".
        QCOMPARE(*list, (QList<TaxRate>{TaxRate("UAE_0", "AE", "VAT 5%", 0.05, true)}));
        // The built-in rate is not written to the store, so the next start tries the real sources
        // again.
        QCOMPARE(storedCache(), QStringLiteral("<absent>"));

        // The built-in rate carries the code callers use, so the bill form's "AE" still gets 5 %.
        QFuture<TaxBreakdown> b = TaxEngine(QStringLiteral("AE")).calculateTax();
        QTRY_VERIFY(b.isFinished());
        QCOMPARE(b.result().totalRate, 0.05);
        QCOMPARE(b.result().components.value(0).name, QStringLiteral("VAT 5%"));
    }

    void assetKeepsTheKeyAsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/tax_rates.json";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The asset's keys are not upper-cased, unlike the country field in fromJson: "in" stays
        // "in". The integer rate 0 reads as 0.0, and an empty AE array adds nothing.
        f.write(R"({"in":[{"name":"A","rate":0.09},{"name":"B","rate":0}],"AE":[]})");
        f.close();
        TaxService::setAssetPathForTesting(path);
        const TaxRateList list = fetch();
        QCOMPARE(*list, (QList<TaxRate>{TaxRate("in_0", "in", "A", 0.09, true), TaxRate("in_1", "in", "B", 0.0, true)}));
    }

    void saveRatesSharesTheCallersList()
    {
        // saveRates keeps the caller's own list object as the list held in memory, and the get()
        // compare below checks this.
        const TaxRateList mine = makeTaxRateList({TaxRate("a", "AE", "VAT", 0.05, true)});
        QFuture<bool> saved = TaxService().saveRates(mine);
        QTRY_VERIFY(saved.isFinished());
        QVERIFY(saved.result());
        QCOMPARE(fetch().get(), mine.get());
        QCOMPARE(storedCache(), cacheTextOf(*mine));

        // After a restart the list comes back from the stored copy.
        TaxService::resetForTesting();
        PreferencesStore::instance().resetForTesting(m_prefs->path());
        // After the restart, memory is empty and the store is reloaded, so the list comes back
        // from the stored copy as an equal list, not the same object.
        QCOMPARE(*fetch(), *mine);
    }

    void savingAnEmptyListEmptiesEveryLookup()
    {
        // Saving an empty list stores "[]". Lookups then find no rate, and no DEFAULT or built-in
        // rate fills the gap.
        QVERIFY(TempPrefs::written(TaxService().saveRates(makeTaxRateList())));
        QCOMPARE(storedCache(), QStringLiteral("[]"));
        QVERIFY(fetch()->isEmpty());
        QFuture<TaxBreakdown> b = TaxEngine(QStringLiteral("AE")).calculateTax();
        QTRY_VERIFY(b.isFinished());
        QVERIFY(b.result().components.isEmpty());
        QCOMPARE(b.result().totalRate, 0.0);
    }

    void failedSaveIsReportedButTheListIsInForce()
    {
        QTemporaryDir dir;
        // A folder where the file should be: the store cannot write it.
        QVERIFY(QDir().mkpath(dir.path() + "/prefs.json"));
        // The store is pointed at a directory, so writing to it fails.
        PreferencesStore::instance().resetForTesting(dir.path() + "/prefs.json");
        const TaxRateList mine = makeTaxRateList({TaxRate("a", "AE", "VAT", 0.05, true)});
        QFuture<bool> saved = TaxService().saveRates(mine);
        QTRY_VERIFY(saved.isFinished());
        // The write reports false, yet the list is already held in memory.
        QVERIFY(!saved.result());
        QCOMPARE(fetch().get(), mine.get());
    }

private:
    // Owned by the test object so that init and cleanup control its lifetime, and tests can reload
    // the store from its path.
    std::unique_ptr<TempPrefs> m_prefs;
};

KESTROVA_TEST_MAIN(TestTax)
#include "tst_tax.moc"

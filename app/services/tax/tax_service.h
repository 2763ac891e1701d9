#pragma once
// Where the tax rates come from: the process-wide list in memory, the server (only while the
// preference "taxApiUrl" is set), the copy kept under "tax_rates_cache", the shipped asset, and
// last one built-in rate. Instances hold nothing; they all share one list.
#include "tax/tax_rate.h"

#include <QFuture>

class TaxService {
public:
    // The list in memory unless `forceRefresh`; otherwise the sources in order. Never fails: the
    // built-in rate is the last resort. Finishes on the UI thread.
    QFuture<TaxRateList> fetchRates(bool forceRefresh = false) const;

    // Makes `rates` (that very list object) the shared list, then stores it; yields the outcome of
    // the preference write. The list in memory is replaced even when the write fails.
    QFuture<bool> saveRates(TaxRateList rates) const;

    // Makes `rates` the shared list without storing it: every later fetch and tax calculation of
    // this run uses it, until a save or a forced refresh replaces it.
    void replaceRates(TaxRateList rates) const;

    // The shared list; null until the first load.
    static TaxRateList cachedRates();
    // The rate used when neither the server, the stored copy nor the asset gives a list.
    static TaxRate builtInRate();

    static constexpr const char* kApiUrlKey = "taxApiUrl";
    static constexpr const char* kCacheKey = "tax_rates_cache";
    static constexpr const char* kAssetPath = ":/assets/tax_rates.json";
    static constexpr const char* kServerPath = "/api/tax-rates";

    // Tests start each case without a list in memory and may point the asset step elsewhere.
    static void resetForTesting();
    static void setAssetPathForTesting(const QString& path);

private:
    static QFuture<bool> _persistLocally(const QList<TaxRate>& rates);
    static TaxRateList _loadFromAsset();
    // The stored copy, or the asset when there is none or it cannot be read.
    static TaxRateList _loadLocal();
    // The server's list, or null when the reply does not carry one.
    static TaxRateList _readServerReply(const Json& reply);
};

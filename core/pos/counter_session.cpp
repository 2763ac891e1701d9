/*
 * Keeps the pending sale's number and its post attempts, plus a list of sales whose outcome is
 * unknown, which move between Checking, NotRecorded, Posting and Recorded. A checkout asks
 * saleNumber with the cart's content key, records each attempt and flags the post in flight. An
 * unanswered post goes to setPendingSaleUnresolved, and a finished one goes to saleCompleted.
 * After each change, persist writes the unresolved list and any sale in flight whole to the
 * attached store with the tenant key blanked, and attachStore reads them back with it restored.
 * m_cartSaleNo ties the cart to an unresolved sale until the cart's content changes or that sale's
 * checkout closes.
 */
#include "pos/counter_session.h"

#include "prefs/preferences_store.h"
#include "pos/sale_request.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>


CounterSession::CounterSession(QObject* parent) : QObject(parent), m_cart(new PosCart(this)), m_heldBills(new HeldBills(this))
{
    // Once the cart is changed it is a cart of its own, no longer the unresolved sale's lines.
    connect(m_cart, &PosCart::changed, this, [this] {
        // The link is kept only if the sale still exists and the cart's content key still equals
        // the sale's. An edit that leaves lines, discount and customer as they were keeps the
        // link.
        const UnresolvedSale* s = m_cartSaleNo.isEmpty() ? nullptr : unresolvedSale(m_cartSaleNo);
        if (!s || SaleResolution::cartKey(SaleInput::fromCart(*m_cart)) != SaleResolution::cartKey(s->input()))
            m_cartSaleNo.clear();
    });
}

void CounterSession::saleCompleted()
{
    // This is read before clearing. persist wrote the sale only if a post was in flight or had
    // attempts, so only then is a rewrite needed to drop it. With attempts cleared, saleOnItsWay
    // no longer lists it.
    const bool written = m_saleInFlight || !m_saleAttempts.empty();
    m_saleNumber.clear();
    m_saleCartKey.clear();
    m_saleAttempts.clear();
    if (written)
        persist();
}

QString CounterSession::saleNumber(const QByteArray& cartKey)
{
    // A number is made when none exists, or when the content differs and nothing was posted yet.
    // Once an attempt is recorded the number sticks, so a retry after edits still goes out under a
    // number that may already be stored.
    if (m_saleNumber.isEmpty() || (cartKey != m_saleCartKey && m_saleAttempts.empty())) {
        m_saleCartKey = cartKey;
        // The test hook replaces the default, which is built from the current milliseconds and a
        // random value in 0..65535.
        m_saleNumber = m_numberSource ? m_numberSource()
                                      : SaleRequest::voucherNumber(QDateTime::currentMSecsSinceEpoch(),
                                                                   quint16(QRandomGenerator::global()->bounded(65536)));
    }
    return m_saleNumber;
}

void CounterSession::setSaleInFlight(bool inFlight)
{
    // An unchanged flag returns early and skips a needless rewrite.
    if (m_saleInFlight == inFlight)
        return;
    m_saleInFlight = inFlight;
    // A post on its way is on disk before its answer can be lost with the window.
    if (!m_saleAttempts.empty())
        persist();
}

// --- unresolved sales ----------------------------------------------------------------------

UnresolvedSale* CounterSession::findUnresolved(const QString& voucherNo)
{
    for (UnresolvedSale& s : m_unresolved)
        if (s.voucherNo == voucherNo)
            return &s;
    return nullptr;
}

const UnresolvedSale* CounterSession::unresolvedSale(const QString& voucherNo) const
{
    // This shares the search with the non-const lookup, and findUnresolved only reads the list.
    return const_cast<CounterSession*>(this)->findUnresolved(voucherNo);
}

bool CounterSession::isSaleOutcomeUnknown() const
{
    // An empty list gives false.
    for (const UnresolvedSale& s : m_unresolved)
        if (s.isOpen())
            return true;
    return false;
}

void CounterSession::unresolvedEdited()
{
    // Every change to the list comes through here, so the disk copy is rewritten before listeners
    // are told.
    persist();
    emit unresolvedChanged();
}

QString CounterSession::setPendingSaleUnresolved()
{
    // With no number or no attempt there is nothing to check, and the empty string tells the
    // caller so.
    if (m_saleNumber.isEmpty() || m_saleAttempts.empty())
        return QString();
    const QString number = m_saleNumber;
    if (UnresolvedSale* known = findUnresolved(number)) { // asked again while already set aside
        // A repeated call refreshes the attempts and puts the existing entry back to Checking,
        // keeping its place.
        known->attempts = m_saleAttempts;
        known->state = UnresolvedSale::State::Checking;
    } else {
        UnresolvedSale s;
        s.voucherNo = number;
        s.attempts = m_saleAttempts;
        // New entries are appended, so the list stays oldest first.
        m_unresolved.push_back(std::move(s));
    }
    // The entry is found again because push_back can move the vector's elements.
    const UnresolvedSale* set = findUnresolved(number);
    // The cart is tied to the sale only while its content equals what was posted, so a cart edited
    // after the post stays free.
    if (SaleResolution::cartKey(SaleInput::fromCart(*m_cart)) == SaleResolution::cartKey(set->input()))
        m_cartSaleNo = number;
    m_saleNumber.clear();
    m_saleCartKey.clear();
    m_saleAttempts.clear();
    unresolvedEdited();
    return number;
}

bool CounterSession::resumeUnresolvedSale(const QString& voucherNo)
{
    UnresolvedSale* s = findUnresolved(voucherNo);
    // Only an entry known as unrecorded comes back, and never during another post, which would
    // overwrite the pending number and attempts.
    if (!s || s->state != UnresolvedSale::State::NotRecorded || m_saleInFlight)
        return false;
    // When another sale holds the number, the pending state is emptied so the next saleNumber
    // makes a fresh one. Otherwise the number, key and attempts return, so the retry reuses the
    // number and keeps the history that can settle it later.
    if (s->numberTaken) {
        m_saleNumber.clear();
        m_saleCartKey.clear();
        m_saleAttempts.clear();
    } else {
        m_saleNumber = s->voucherNo;
        m_saleCartKey = SaleResolution::cartKey(s->input());
        m_saleAttempts = s->attempts;
    }
    removeUnresolvedSale(voucherNo);
    return true;
}

void CounterSession::settleUnresolvedSale(const QString& voucherNo, const SaleResolution::Reading& reading)
{
    UnresolvedSale* s = findUnresolved(voucherNo);
    // An answer for an entry not being checked, such as one posted again meanwhile, is ignored.
    if (!s || s->state != UnresolvedSale::State::Checking)
        return;
    using Answer = SaleResolution::Answer;
    if (reading.answer == Answer::Recorded) {
        // postedInput picks the attempt the stored body matches. Failing that, a listed number
        // falls back to the sale's own input().
        std::optional<SaleInput> posted = SaleResolution::postedInput(s->attempts, reading.stored);
        if (!posted && reading.listed)
            posted = s->input(); // the number is this counter's own: the list row tells no more
        if (posted) {
            s->state = UnresolvedSale::State::Recorded;
            s->posted = std::move(posted);
        } else { // another sale holds the number: this one is not stored under it
            s->state = UnresolvedSale::State::NotRecorded;
            s->numberTaken = true;
        }
    } else if (reading.answer == Answer::NotRecorded) {
        s->state = UnresolvedSale::State::NotRecorded;
    } else {
        return; // nothing known yet
    }
    // The error is cleared only on a definite answer. An unknown reading returns above, leaving
    // the entry and the store untouched.
    s->error.clear();
    unresolvedEdited();
}

bool CounterSession::beginPostAgain(const QString& voucherNo)
{
    UnresolvedSale* s = findUnresolved(voucherNo);
    // A number held elsewhere cannot be posted again. That sale must go through
    // resumeUnresolvedSale for a new number.
    if (!s || s->state != UnresolvedSale::State::NotRecorded || s->numberTaken)
        return false;
    // Posting is written to disk before the request leaves.
    s->state = UnresolvedSale::State::Posting;
    s->error.clear();
    s->attempts.push_back(s->attempts.back()); // the same body once more
    unresolvedEdited();
    return true;
}

void CounterSession::takePostAgainReply(const QString& voucherNo, const Json& reply, bool outcomeUnknown)
{
    UnresolvedSale* s = findUnresolved(voucherNo);
    if (!s || s->state != UnresolvedSale::State::Posting)
        return;
    // Success records the sale's input as posted. A lost answer, or a refusal naming this number,
    // sends the sale back to be checked. Any other reply leaves it unrecorded with the server's
    // error text.
    if (JsonUtil::isSuccess(reply)) {
        s->state = UnresolvedSale::State::Recorded;
        s->posted = s->input();
    } else if (outcomeUnknown || SaleResolution::refusesNumber(reply, voucherNo)) {
        s->state = UnresolvedSale::State::Checking;
    } else {
        s->state = UnresolvedSale::State::NotRecorded;
        s->error = JsonUtil::text(reply, "error");
    }
    unresolvedEdited();
}

void CounterSession::removeUnresolvedSale(const QString& voucherNo)
{
    const auto it = std::find_if(m_unresolved.begin(), m_unresolved.end(),
                                 [&](const UnresolvedSale& s) { return s.voucherNo == voucherNo; });
    // An unknown number changes nothing and emits nothing.
    if (it == m_unresolved.end())
        return;
    m_unresolved.erase(it);
    unresolvedEdited();
}

std::optional<UnresolvedSale> CounterSession::saleOnItsWay() const
{
    // A sale counts as on its way only while a post is in flight with attempts under a number. A
    // number already in the unresolved list is not written twice.
    if (!m_saleInFlight || m_saleAttempts.empty() || m_saleNumber.isEmpty() || unresolvedSale(m_saleNumber))
        return std::nullopt;
    UnresolvedSale s;
    s.voucherNo = m_saleNumber;
    s.attempts = m_saleAttempts;
    return s;
}

bool CounterSession::cartIsUnresolved() const
{
    // An empty cart holds nothing to lose.
    if (m_cart->isEmpty())
        return false;
    if (!m_cartSaleNo.isEmpty() && unresolvedSale(m_cartSaleNo))
        return true;
    // Otherwise the cart counts while a post in flight has the same content key as the cart.
    const std::optional<UnresolvedSale> going = saleOnItsWay();
    return going && SaleResolution::cartKey(going->input()) == SaleResolution::cartKey(SaleInput::fromCart(*m_cart));
}

void CounterSession::releaseCartOf(const QString& voucherNo)
{
    // An empty number, or one not tied to the cart, leaves the cart alone, so closing another
    // sale's checkout never clears the current one.
    if (voucherNo.isEmpty() || m_cartSaleNo != voucherNo)
        return;
    m_cartSaleNo.clear();
    m_cart->clear();
}

// --- on disk -------------------------------------------------------------------------------

namespace {

// The sale as it is written: its attempts without the workspace's key, or with `dataid` put back.
Json withTenant(Json sale, const QString& dataid)
{
    // Each attempt's input, each body that already has a dataid (none is added), and the posted
    // input get the same key. persist overwrites them with an empty string and attachStore with
    // the workspace's dataid.
    const Json key = JsonUtil::str(dataid);
    if (auto attempts = sale.find("attempts"); attempts != sale.end() && attempts->is_array()) {
        for (Json& a : *attempts) {
            if (!a.is_object())
                continue;
            if (auto in = a.find("input"); in != a.end() && in->is_object())
                (*in)["dataid"] = key;
            if (auto body = a.find("body"); body != a.end() && body->is_object() && body->contains("dataid"))
                (*body)["dataid"] = key;
        }
    }
    if (auto posted = sale.find("posted"); posted != sale.end() && posted->is_object())
        (*posted)["dataid"] = key;
    return sale;
}

} // namespace

QString CounterSession::storeKey(const QString& dataid, const QString& user)
{
    // The two parts are joined with a newline. A fixed prefix is followed by the first 32 hex
    // digits, which are 128 bits of the SHA-256 digest.
    const QByteArray digest = QCryptographicHash::hash((dataid + QLatin1Char('\n') + user).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("pos_unresolved_sales.") + QString::fromLatin1(digest.toHex().left(32));
}

void CounterSession::attachStore(PreferencesStore* store, const QString& key, const QString& dataid)
{
    m_store = store;
    m_storeKey = key;
    m_storeDataid = dataid;
    if (!store)
        return;
    // The store is loaded on demand so the read below sees what is on disk.
    if (!store->isLoaded())
        store->load();
    bool taken = false;
    if (const std::optional<Json> kept = store->value(key); kept && kept->is_array()) {
        for (const Json& j : *kept) {
            // Entries that fail to parse are skipped, and an in-memory sale with the same number
            // wins over its stored copy.
            std::optional<UnresolvedSale> s = UnresolvedSale::fromJson(withTenant(j, dataid));
            if (s && !findUnresolved(s->voucherNo)) {
                m_unresolved.push_back(std::move(*s));
                taken = true;
            }
        }
    }
    if (!m_unresolved.empty())
        persist(); // those made before the store came are kept too
    // The signal fires only when stored entries were added.
    if (taken)
        emit unresolvedChanged();
}

void CounterSession::persist()
{
    // Without a store or key nothing is written, and the list lives only in memory.
    if (!m_store || m_storeKey.isEmpty())
        return;
    Json list = Json::array();
    for (const UnresolvedSale& s : m_unresolved)
        list.push_back(withTenant(s.toJson(), QString()));
    // The sale on its way: if its answer is lost with the window, the next start checks it.
    if (const std::optional<UnresolvedSale> going = saleOnItsWay())
        list.push_back(withTenant(going->toJson(), QString()));
    // An empty list removes the key instead of leaving an empty array.
    if (list.empty())
        m_store->remove(m_storeKey);
    else
        m_store->setValue(m_storeKey, std::move(list));
}

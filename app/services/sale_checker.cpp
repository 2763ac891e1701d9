/*
 * Polls the server about a counter session's sales that await a verdict, and posts again any that
 * the cashier resends. The session's unresolvedChanged signal drives sync, which keeps the timer
 * running only while some sale is Checking. Each tick calls checkNow for every such sale. m_asking
 * holds the voucher numbers that have a request out, so one voucher never has two requests at
 * once. m_waiting holds the callbacks that answer() runs when that request ends. Replies go to the
 * session's settleUnresolvedSale or takePostAgainReply.
 */
#include "services/sale_checker.h"

#include "pos/counter_session.h"
#include "pos/unresolved_sale.h"
#include "services/api_client.h"
#include "utils/async.h"

namespace {

int g_checkIntervalMs = 0;

} // namespace

void SaleChecker::setIntervalForTesting(int ms) { g_checkIntervalMs = ms; }

// Any value above 0 wins, so 50 gives 50 ms; 0 or a negative value gives 4000 ms.
int SaleChecker::interval() { return g_checkIntervalMs > 0 ? g_checkIntervalMs : 4000; }

SaleChecker* SaleChecker::of(CounterSession* session)
{
    if (!session)
        return nullptr;
    // Only direct children are searched. The checker made below is parented to the session, so
    // every later call finds it and the session owns it.
    if (auto* found = session->findChild<SaleChecker*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new SaleChecker(session);
}

SaleChecker::SaleChecker(CounterSession* session) : QObject(session), m_session(session)
{
    m_timer.setInterval(interval());
    connect(&m_timer, &QTimer::timeout, this, &SaleChecker::tick);
    connect(session, &CounterSession::unresolvedChanged, this, &SaleChecker::sync);
    // This starts the timer at once when the session already holds a sale being checked.
    sync();
}

void SaleChecker::sync()
{
    bool checking = false;
    for (const UnresolvedSale& s : m_session->unresolvedSales())
        checking = checking || s.state == UnresolvedSale::State::Checking;
    if (!checking) {
        m_timer.stop();
        return;
    }
    // A running timer is left alone, so repeated unresolvedChanged signals do not push the next
    // tick back. A fresh start rereads interval().
    if (!m_timer.isActive()) {
        m_timer.setInterval(interval());
        m_timer.start();
    }
}

void SaleChecker::tick()
{
    if (!m_session)
        return;
    // The numbers are gathered first, so checkNow works from a fixed list instead of the session's
    // own list.
    QStringList numbers;
    for (const UnresolvedSale& s : m_session->unresolvedSales())
        if (s.state == UnresolvedSale::State::Checking)
            numbers << s.voucherNo;
    for (const QString& n : numbers)
        checkNow(n);
}

void SaleChecker::checkNow(const QString& voucherNo, std::function<void()> answered)
{
    const UnresolvedSale* sale = m_session ? m_session->unresolvedSale(voucherNo) : nullptr;
    // This test comes before the check on the sale's state, so a caller joins a request already
    // out even if the sale has since left Checking.
    if (m_asking.contains(voucherNo)) {
        if (answered)
            m_waiting[voucherNo].push_back(std::move(answered));
        return;
    }
    if (!sale || sale->state != UnresolvedSale::State::Checking) {
        if (answered)
            answered();
        return;
    }
    m_asking.insert(voucherNo);
    if (answered)
        m_waiting[voucherNo].push_back(std::move(answered));
    const QString address = ApiClient::currentBaseUrl();
    // Once an address is marked as lacking the look-up, every later check against it fetches the
    // voucher list instead.
    const bool byList = SaleResolution::isLookupAbsent(address);
    const QString dataid = sale->dataid();
    auto reply = byList ? ApiClient::get(QString::fromLatin1(SaleResolution::kListPath), SaleResolution::listQuery(dataid))
                        : ApiClient::get(QString::fromLatin1(SaleResolution::kLookupPath),
                                         SaleResolution::lookupQuery(dataid, voucherNo));
    QPointer<SaleChecker> self(this);
    whenReady(std::move(reply), this, [self, voucherNo, address, byList](Json r) {
        self->m_asking.remove(voucherNo);
        const SaleResolution::Reading reading = byList ? SaleResolution::readList(r, voucherNo) : SaleResolution::readLookup(r);
        if (reading.answer == SaleResolution::Answer::LookupAbsent) {
            // This server does not know the look-up: its voucher list tells instead.
            SaleResolution::markLookupAbsent(address);
            // The address in use now is marked too, so the re-ask below, which reads the current
            // address, goes by the list even if the address changed while this request was out.
            SaleResolution::markLookupAbsent(ApiClient::currentBaseUrl());
            self->checkNow(voucherNo); // the waiting stay waiting for the list's answer
            return;
        }
        if (self->m_session)
            self->m_session->settleUnresolvedSale(voucherNo, reading);
        self->answer(voucherNo);
    });
}

void SaleChecker::answer(const QString& voucherNo)
{
    // take() removes the list before running it, so a callback that asks again queues on a fresh
    // list.
    const std::vector<std::function<void()>> waiting = m_waiting.take(voucherNo);
    for (const auto& fn : waiting)
        fn();
}

void SaleChecker::postAgain(const QString& voucherNo)
{
    // This shares m_asking with checkNow, so a repost and a check of the same voucher never
    // overlap. checkNow callers that arrive meanwhile are answered when the post's reply comes in.
    if (!m_session || m_asking.contains(voucherNo) || !m_session->beginPostAgain(voucherNo))
        return;
    const UnresolvedSale* sale = m_session->unresolvedSale(voucherNo);
    m_asking.insert(voucherNo);
    QPointer<SaleChecker> self(this);
    whenReady(ApiClient::post(QStringLiteral("/api/invoices/create"), sale->body()), this, [self, voucherNo](Json r) {
        self->m_asking.remove(voucherNo);
        if (self->m_session)
            self->m_session->takePostAgainReply(voucherNo, r, ApiClient::isOutcomeUnknown(r));
        self->answer(voucherNo);
    });
}

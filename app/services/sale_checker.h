#pragma once
// Asks the server about the counter session's unresolved sales (pos/unresolved_sale.h) until it
// answers: every few seconds while any is being checked, and at once when asked (the checkout's
// press). The look-up goes first; a server address that answers it as an endpoint it does not
// have is asked by the voucher list from then on. A sale the cashier posts again goes out with
// its last body under its number. One checker per session, its child, made on first use.
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <functional>
#include <vector>

class CounterSession;

class SaleChecker : public QObject {
    Q_OBJECT
public:
    // The session's checker (made and started on first use).
    static SaleChecker* of(CounterSession* session);

    // Asks about the sale now unless a question about it is on its way; `answered` runs once the
    // question (the new one or the one on its way) ends, whether or not it settled anything; at
    // once when the sale is not being checked.
    void checkNow(const QString& voucherNo, std::function<void()> answered = {});
    // Posts a sale the server did not record again (the same number, the same body).
    void postAgain(const QString& voucherNo);

    // How far apart the background questions are (tests shorten it; 0 restores 4 seconds).
    static void setIntervalForTesting(int ms);
    static int interval();

private:
    explicit SaleChecker(CounterSession* session);
    void sync();
    void tick();
    void answer(const QString& voucherNo);

    QPointer<CounterSession> m_session;
    QTimer m_timer;
    QSet<QString> m_asking;
    QHash<QString, std::vector<std::function<void()>>> m_waiting;
};

#pragma once
// The till's bar of unresolved sales: one row per sale of the counter session whose outcome is
// not known or waits for the cashier. Being checked: "Sale POS-… (AED 36.23): checking whether it
// was recorded…". Recorded: its receipt can be shown (or the row dismissed). Not recorded: the
// cashier posts it again (the same number and body) or drops it. Hidden while there is none.
#include <QFrame>
#include <QPointer>

class CounterSession;
class QVBoxLayout;

class UnresolvedSalesBar : public QFrame {
    Q_OBJECT
public:
    explicit UnresolvedSalesBar(CounterSession* session, QWidget* parent = nullptr);

    // Rebuilds the rows from the session (and the colours from the palette).
    void refresh();
    // The text of the row of `voucherNo` (empty when there is none); for tests.
    QString rowText(const QString& voucherNo) const;

signals:
    // The cashier asked for the receipt of a recorded sale.
    void receiptRequested(const QString& voucherNo);

private:
    QPointer<CounterSession> m_session;
    QVBoxLayout* m_rows = nullptr;
};

// The counter screen's parked sales: HOLD (F6, Ctrl+H) parks the cart in the counter session and
// RECALL (F8, Ctrl+R) lists what is parked, with the count on the button.
#include "pos/held_bills.h"
#include "screens/pos/hold_bill_dialog.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/recall_dialog.h"
#include "pos/counter_session.h"
#include "locale/app_locale.h"
#include "widgets/transient_messages.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The red count in a button's top-right corner; it follows the button's size.
class CornerBadge : public QLabel {
public:
    // The badge is a child of the button, so it moves and hides with it. It lets mouse events
    // through, so a press on it still clicks the button. It watches the button's resizes through
    // its event filter, and it stays hidden until setCount gets a count above zero.
    explicit CornerBadge(QWidget* button) : QLabel(button)
    {
        setObjectName(QStringLiteral("posRecallBadge"));
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px; font-size: 9px; font-weight: 700;")
                          .arg(MessageColors::danger().name()));
        button->installEventFilter(this);
        hide();
    }
    // The width is the text's advance plus 8, but never less than 16, so one digit gives a 16 by
    // 16 circle and longer counts give a pill. The width can change here, so the badge is placed
    // again. raise() keeps it above the button's other children.
    void setCount(int count)
    {
        setText(QString::number(count));
        setFixedSize(std::max(16, fontMetrics().horizontalAdvance(text()) + 8), 16);
        place();
        setVisible(count > 0);
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The resize is not consumed: the event still goes on to QLabel's handler and the button.
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return QLabel::eventFilter(watched, event);
    }

private:
    // This pins the badge 1 px inside the button's top-right corner. For example, a 120 px button
    // with a 16 px badge puts it at x = 120 - 16 - 1 = 103, y = 1.
    void place() { move(parentWidget()->width() - width() - 1, 1); }
};

} // namespace

// m_recallButton must already exist. The first sync shows the current count before any change is
// signalled.
void PosScreen::wireParkedSales()
{
    m_recallBadge = new CornerBadge(m_recallButton);
    connect(m_session->heldBills(), &HeldBills::changed, this, &PosScreen::syncParkedSales);
    syncParkedSales();
}

QString PosScreen::recallText(int count)
{
    return QStringLiteral("\u25B6 ") + tr("RECALL (%1)").arg(AppLocale::leftToRight(QString::number(count)));
}

void PosScreen::syncParkedSales()
{
    const int count = m_session->heldBills()->count();
    m_recallButton->setText(recallText(count));
    // The cast holds only because m_recallBadge is the CornerBadge made in wireParkedSales, so
    // this must not run before that.
    static_cast<CornerBadge*>(m_recallBadge)->setCount(count);
}

void PosScreen::_holdCurrentCart()
{
    // No hold is made while another overlay or checkout is open.
    if (m_overlay || m_checkout)
        return;
    if (cart()->isEmpty()) {
        showNotice({tr("Cart is empty. Cannot hold bill."), PosNotice::Tone::Default, 4000, true, {}});
        return;
    }
    QPointer<PosScreen> self(this);
    // The note callback may run after the screen or the session is gone. The session is needed to
    // park, so its absence drops the hold. The screen is needed only for the notice and refocus.
    QPointer<CounterSession> session = m_session;
    auto* dialog = new HoldBillDialog(this, cart()->selectedCustomer(), [self, session](const QString& note) {
        if (!session)
            return;
        const QDateTime now = QDateTime::currentDateTime();
        HeldBill bill = HeldBill::fromCart(*session->cart(), note, now.toMSecsSinceEpoch(), now.time());
        // The id is copied before the bill is moved into the queue.
        const QString id = bill.id;
        session->heldBills()->park(std::move(bill));
        // The next sale starts afresh, with the walk-in customer, as after clearing.
        session->cart()->clear();
        if (self) {
            self->showNotice({tr("Bill held as %1").arg(AppLocale::leftToRight(id)), PosNotice::Tone::Warning, 4000, true, {}});
            self->_refocusBarcode();
        }
    });
    trackOverlay(dialog);
    dialog->open(dialog->field());
}

void PosScreen::_showRecallDialog()
{
    if (m_overlay || m_checkout)
        return;
    // An empty queue gets a notice instead of an empty dialog.
    if (m_session->heldBills()->isEmpty()) {
        showNotice({tr("No held bills in queue."), PosNotice::Tone::Default, 4000, true, {}});
        return;
    }
    auto* dialog = new RecallDialog(this, m_session->heldBills(), cart(), m_baseCurrency);
    trackOverlay(dialog);
    connect(dialog, &RecallDialog::restored, this, [this](const QString& id) {
        showNotice({tr("Restored held bill %1").arg(AppLocale::leftToRight(id)), PosNotice::Tone::Success, 4000, true, {}});
    });
    dialog->open();
}

/*
 * Shows one tinted row per unresolved sale that the counter session reports, and rebuilds every
 * row whenever the session emits unresolvedChanged. A row's tone, glyph and wording follow the
 * sale's state. Checking and Posting rows carry no buttons. A Recorded row offers its receipt
 * through receiptRequested, or a dismissal. A NotRecorded row offers a repost through SaleChecker
 * (unless its number is taken) and a drop. Button handlers capture only the voucher number and a
 * guarded session pointer, so a click acts on whatever the session holds under that number when it
 * fires.
 */
#include "screens/pos/unresolved_sales_bar.h"

#include "pos/counter_session.h"
#include "services/api_client.h"
#include "services/sale_checker.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The session may be null. Then no signal is connected, and refresh finds no sales and hides the
// bar.
UnresolvedSalesBar::UnresolvedSalesBar(CounterSession* session, QWidget* parent) : QFrame(parent), m_session(session)
{
    setObjectName(QStringLiteral("posUnresolvedBar"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    if (session)
        connect(session, &CounterSession::unresolvedChanged, this, &UnresolvedSalesBar::refresh);
    // The first build runs here, so the bar shows the session's current sales before any change
    // signal arrives.
    refresh();
}

namespace {

// For NotRecorded, a taken number wins over a stored error, and the error wins over the generic
// advice. For example, a sale with numberTaken set and a non-empty error still reads as the number
// conflict. The return after the switch covers a state value outside the listed cases.
QString rowTextOf(const UnresolvedSale& s)
{
    const QString title = s.title();
    switch (s.state) {
    case UnresolvedSale::State::Checking:
        return UnresolvedSalesBar::tr("%1: checking whether it was recorded…").arg(title);
    case UnresolvedSale::State::Posting:
        return UnresolvedSalesBar::tr("%1: posting it again…").arg(title);
    case UnresolvedSale::State::Recorded:
        return UnresolvedSalesBar::tr("%1 was recorded.").arg(title);
    case UnresolvedSale::State::NotRecorded:
        if (s.numberTaken)
            return UnresolvedSalesBar::tr("%1 was not recorded: its number is another sale's. Drop it and ring it again.").arg(title);
        if (!s.error.isEmpty())
            return UnresolvedSalesBar::tr("%1 was not recorded: %2").arg(title, ApiClient::errorText(s.error));
        return UnresolvedSalesBar::tr("%1 was not recorded. Post it again, or drop it.").arg(title);
    }
    return title;
}

// The button is created without a parent, and the row layout it is added to takes it over. Its
// background is the caller's colour passed through StyleKit::legibleOn against white.
QPushButton* rowButton(const QString& text, const QString& objectName, const QColor& color)
{
    auto* b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; "
                                    "padding: 4px 12px; font-weight: 700; }")
                         .arg(StyleKit::legibleOn(color, QColor(Qt::white)).name())); // white text reads on it
    return b;
}

} // namespace

// Uses the same rowTextOf as the live rows, so the text matches what refresh shows. A null session
// or an unknown number gives an empty string.
QString UnresolvedSalesBar::rowText(const QString& voucherNo) const
{
    const UnresolvedSale* s = m_session ? m_session->unresolvedSale(voucherNo) : nullptr;
    return s ? rowTextOf(*s) : QString();
}

void UnresolvedSalesBar::refresh()
{
    // takeAt(0) returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A row's own button may be what changed the list: the row goes once its click is done.
            w->hide();
            // Unparenting drops the old row from the bar's children at once, while deleteLater
            // keeps it alive until control returns to the event loop.
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const std::vector<UnresolvedSale> sales = m_session ? m_session->unresolvedSales() : std::vector<UnresolvedSale>();
    // With no sales the whole bar hides, so it takes no room in its parent's layout.
    setVisible(!sales.empty());
    for (const UnresolvedSale& s : sales) {
        using State = UnresolvedSale::State;
        // Success tone for Recorded, danger for NotRecorded, warning for Checking and Posting. The
        // border uses this tone, and the fill below is derived from it.
        const QColor tone = s.state == State::Recorded      ? MessageColors::success()
                            : s.state == State::NotRecorded ? MessageColors::danger()
                                                            : MessageColors::warning();
        // The fill comes from StyleKit::over with the tone, 0.14 and the theme surface. The icon
        // and text colours below are then made legible on this fill.
        const QColor tint = StyleKit::over(tone, 0.14, AppTheme::surface());
        auto* row = new QFrame();
        row->setObjectName(QStringLiteral("posUnresolvedRow"));
        row->setProperty("voucherNo", s.voucherNo);
        row->setStyleSheet(QStringLiteral("#posUnresolvedRow { background: %1; border: 1px solid %2; border-radius: 8px; }")
                               .arg(tint.name(), tone.name()));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(10, 6, 10, 6);
        h->setSpacing(8);
        auto* icon = new QLabel();
        Glyphs::setOn(icon, s.state == State::Recorded ? QStringLiteral("check")
                            : s.state == State::NotRecorded ? QStringLiteral("error")
                                                            : QStringLiteral("refresh"),
                      StyleKit::legibleOn(tone, tint), 18);
        auto* text = new QLabel(rowTextOf(s));
        text->setObjectName(QStringLiteral("posUnresolvedText"));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(StyleKit::legibleOn(AppTheme::textPrimary(), tint).name()));
        h->addWidget(icon);
        h->addWidget(text, 1);
        // Handlers capture a copy of the number and a QPointer to the session, never the sale or
        // the row. The row is destroyed on the next refresh, and a click after the session is gone
        // does nothing.
        const QString number = s.voucherNo;
        QPointer<CounterSession> session = m_session;
        if (s.state == State::Recorded) {
            auto* receipt = rowButton(tr("Show Receipt"), QStringLiteral("posUnresolvedReceipt"), MessageColors::success());
            // The bar is the connection's context, so the lambda's use of this ends when the bar
            // is destroyed.
            connect(receipt, &QPushButton::clicked, this, [this, number] { emit receiptRequested(number); });
            auto* dismiss = rowButton(tr("Dismiss"), QStringLiteral("posUnresolvedDismiss"), AppTheme::textSecondary());
            connect(dismiss, &QPushButton::clicked, this, [session, number] {
                if (session)
                    session->removeUnresolvedSale(number);
            });
            h->addWidget(receipt);
            h->addWidget(dismiss);
        } else if (s.state == State::NotRecorded) {
            // A sale whose number belongs to another sale gets no Post It button, only Drop It,
            // matching the text rowTextOf gives it.
            if (!s.numberTaken) {
                auto* post = rowButton(tr("Post It"), QStringLiteral("posUnresolvedPost"), AppTheme::accent());
                connect(post, &QPushButton::clicked, this, [session, number] {
                    if (session)
                        SaleChecker::of(session)->postAgain(number);
                });
                h->addWidget(post);
            }
            auto* drop = rowButton(tr("Drop It"), QStringLiteral("posUnresolvedDrop"), MessageColors::danger());
            connect(drop, &QPushButton::clicked, this, [session, number] {
                if (session)
                    session->removeUnresolvedSale(number);
            });
            h->addWidget(drop);
        }
        m_rows->addWidget(row);
    }
}

/*
 * Builds one transfer as a widget card: a head row with the icon, number, status chip, source and
 * destination branches, date, optional note and the lines badge, and under it a grid of the
 * transfer's lines that stays hidden until the card is expanded. The card watches its own head
 * through an event filter, so a left-button release on the head toggles the grid and swaps the
 * chevron glyph. Texts and line values come from StockTransfersModel and JsonUtil reading the
 * transfer Json, and each line amount is formatted in the base currency passed to the constructor.
 */
#include "screens/stock_transfers/transfer_card.h"

#include "screens/stock_transfers/stock_transfers_model.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Plain-text format keeps transfer data from being read as rich text. The point size is scaled by
// 4/3 before bodyFont gets it, so 12 becomes 16 and 14 becomes about 18.67.
QLabel* text(const QString& s, qreal pt, int weight, const QColor& color, QWidget* parent, bool italic = false)
{
    auto* l = new QLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = StyleKit::bodyFont(pt * 4 / 3.0, weight);
    f.setItalic(italic);
    StyleKit::styleLabel(l, f, color);
    return l;
}

// A label showing one named glyph, drawn by Glyphs in the given colour and size.
QLabel* glyph(const QString& name, const QColor& color, int size, QWidget* parent)
{
    auto* l = new QLabel(parent);
    Glyphs::setOn(l, name, color, size);
    return l;
}
} // namespace

// The number is read from the transfer once and kept, so transferNo() needs no Json afterwards.
TransferCard::TransferCard(const Json& transfer, const QString& baseCurrency, QWidget* parent)
    : QFrame(parent), m_number(StockTransfersModel::transferNo(transfer))
{
    setObjectName(QStringLiteral("transferCard"));
    // Stored as a dynamic property as well, so code holding only the QFrame can still read the
    // number.
    setProperty("transferNo", m_number);
    AppTheme::cardDecoration().applyTo(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->setSpacing(10);

    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("cardHead"));
    m_head->setCursor(Qt::PointingHandCursor);
    // Only the head is filtered, so clicks on the lines grid never collapse the card.
    m_head->installEventFilter(this);
    auto* h = new QHBoxLayout(m_head);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* icon = glyph(QStringLiteral("sync_alt"), AppTheme::accent(), 22, m_head);
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    StyleKit::styleBox(icon, StyleKit::withAlpha(AppTheme::accent(), 0.12), Qt::transparent, 8, 0);
    h->addWidget(icon);

    auto* main = new QVBoxLayout;
    main->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* number = text(m_number, 14, 700, AppTheme::textPrimary(), m_head);
    number->setObjectName(QStringLiteral("transferNumber"));
    titleRow->addWidget(number);
    auto* chip = text(StockTransfersModel::status(transfer), 10, 700, MessageColors::success(), m_head);
    chip->setObjectName(QStringLiteral("statusChip"));
    chip->setContentsMargins(8, 2, 8, 2);
    StyleKit::styleBox(chip, StyleKit::withAlpha(MessageColors::success(), 0.12), Qt::transparent, 6, 0);
    titleRow->addWidget(chip);
    titleRow->addStretch(1);
    main->addLayout(titleRow);

    const QColor muted = AppTheme::textMuted();
    auto* sub = new QHBoxLayout;
    sub->setSpacing(4);
    sub->addWidget(glyph(QStringLiteral("outbox"), AppTheme::indigo(), 14, m_head));
    auto* from = text(JsonUtil::text(transfer, "from_branch"), 11, 600, AppTheme::textSecondary(), m_head);
    from->setObjectName(QStringLiteral("fromBranch"));
    sub->addWidget(from);
    // The arrow follows the application's layout direction, so it points from the source branch
    // toward the destination in a right-to-left layout too.
    sub->addWidget(glyph(QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
                         muted, 14, m_head));
    sub->addWidget(glyph(QStringLiteral("move_to_inbox"), MessageColors::success(), 14, m_head));
    auto* to = text(JsonUtil::text(transfer, "to_branch"), 11, 600, AppTheme::textSecondary(), m_head);
    to->setObjectName(QStringLiteral("toBranch"));
    sub->addWidget(to);
    sub->addSpacing(10);
    sub->addWidget(glyph(QStringLiteral("calendar_today"), muted, 14, m_head));
    sub->addWidget(text(JsonUtil::text(transfer, "transfer_date"), 11, 400, muted, m_head));
    const QString notes = JsonUtil::text(transfer, "notes");
    // With a note, the elided label gets stretch 1 and takes the rest of the row. Without one, a
    // stretch keeps the earlier items packed at the start.
    if (!notes.isEmpty()) {
        sub->addSpacing(10);
        auto* note = new ElidedLabel(QStringLiteral("Note: ") + notes, m_head);
        note->setObjectName(QStringLiteral("transferNote"));
        QFont f = StyleKit::bodyFont(11 * 4 / 3.0);
        f.setItalic(true);
        note->setFont(f);
        note->setColor(muted);
        sub->addWidget(note, 1);
    } else {
        sub->addStretch(1);
    }
    main->addLayout(sub);
    h->addLayout(main, 1);

    auto* badge = text(StockTransfersModel::skuBadge(transfer), 11, 700, StyleKit::primaryTextColor(), m_head);
    badge->setObjectName(QStringLiteral("skuBadge"));
    badge->setContentsMargins(10, 4, 10, 4);
    StyleKit::styleBox(badge, AppTheme::surfaceElevated(), AppTheme::border(), 12);
    h->addWidget(badge);
    m_chevron = glyph(QStringLiteral("expand_more"), AppTheme::textSecondary(), 18, m_head);
    h->addWidget(m_chevron);
    root->addWidget(m_head);

    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("cardDetails"));
    auto* grid = new QGridLayout(m_details);
    // The left margin of 56 is the 44-pixel icon plus the head's 12-pixel spacing, so the grid
    // lines up under the texts rather than under the icon.
    grid->setContentsMargins(56, 4, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    const JsonList lines = StockTransfersModel::lines(transfer);
    // With no lines, one message spans all four columns in place of the table.
    if (lines.empty()) {
        auto* none = text(QStringLiteral("No item line details recorded for this transfer voucher."), 11, 400, muted, m_details);
        none->setObjectName(QStringLiteral("noLineDetails"));
        grid->addWidget(none, 0, 0, 1, 4);
    } else {
        // Headers and cells share these alignments so each column lines up. Leading and Trailing
        // swap sides in a right-to-left layout.
        const Qt::Alignment aligns[] = {Qt::AlignLeading, Qt::AlignLeading, Qt::AlignHCenter, Qt::AlignTrailing};
        const char* const heads[] = {"ITEM CODE", "PRODUCT NAME", "QUANTITY", "TRANSFER VALUATION"};
        for (int c = 0; c < 4; ++c) {
            auto* head = text(QString::fromLatin1(heads[c]), 10, 700, AppTheme::textSecondary(), m_details);
            head->setAlignment(aligns[c] | Qt::AlignVCenter);
            grid->addWidget(head, 0, c);
        }
        int r = 1;
        for (const Json& line : lines) {
            const StockTransfersModel::ListedLine l = StockTransfersModel::listedLine(line);
            QLabel* cells[] = {text(l.code, 12, 700, AppTheme::textPrimary(), m_details),
                               text(l.name, 12, 400, AppTheme::textPrimary(), m_details),
                               text(l.quantity, 12, 700, AppTheme::textPrimary(), m_details),
                               text(CurrencyConverter::format(baseCurrency, l.amount), 12, 700, AppTheme::accent(), m_details)};
            const char* const names[] = {"lineCode", "lineName", "lineQuantity", "lineAmount"};
            for (int c = 0; c < 4; ++c) {
                cells[c]->setObjectName(QLatin1String(names[c]));
                cells[c]->setAlignment(aligns[c] | Qt::AlignVCenter);
                grid->addWidget(cells[c], r, c);
            }
            ++r;
        }
        // Of 12 parts, the product name takes 5, code and quantity 2 each, and the valuation 3.
        const int stretches[] = {2, 5, 2, 3};
        for (int c = 0; c < 4; ++c)
            grid->setColumnStretch(c, stretches[c]);
    }
    // Cards start collapsed.
    m_details->hide();
    root->addWidget(m_details);
}

// isHidden reflects only the grid's own state, whereas isVisible would also be false while the
// card itself is not shown.
bool TransferCard::isExpanded() const { return !m_details->isHidden(); }

void TransferCard::setExpanded(bool expanded)
{
    m_details->setVisible(expanded);
    Glyphs::setOn(m_chevron, expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), AppTheme::textSecondary(), 18);
}

// Only a left-button release on the head toggles the card, and it is consumed. Every other event
// goes on to QFrame.
bool TransferCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_head && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setExpanded(!isExpanded());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

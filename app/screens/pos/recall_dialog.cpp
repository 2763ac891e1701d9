/*
 * The dialog lists the held bills, one row each, with a restore button and a discard button. The
 * list is rebuilt from scratch on every HeldBills::changed, and it rejects itself once the queue
 * is empty. Restoring into an empty cart happens at once. A cart with lines first opens
 * ReplaceCartQuestion, and while that question is open m_question blocks further restores and
 * discards. restoreNow detaches from the change signal before restoring, so restoring the last
 * bill closes the dialog as accepted and emits restored.
 */
#include "screens/pos/recall_dialog.h"

#include "pos/held_bills.h"
#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps a row's text in left-to-right order while the application runs right to left.
const QChar kLeftToRight(0x200E);

// The button is a 34 px circle (radius 17) in the given colour, with a 10% tint behind it and a
// 50% border.
QToolButton* rowButton(const QString& text, const QColor& color, const QString& tip, const QString& objectName)
{
    auto* b = new QToolButton();
    b->setObjectName(objectName);
    b->setText(text);
    b->setToolTip(tip);
    b->setFixedSize(34, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: %2; border: 1px solid %3; border-radius: 17px; font-size: 16px; "
                                    "font-weight: 700; }")
                         .arg(color.name(), StyleKit::cssRgba(color, 0.1), StyleKit::cssRgba(color, 0.5)));
    return b;
}

// The question before a restore replaces the cart's lines.
class ReplaceCartQuestion : public PosOverlay {
public:
    // `lines` chooses the plural form through %n, for example "1 line" or "3 lines".
    ReplaceCartQuestion(QWidget* anchor, int lines, const QString& id, std::function<void()> onReplace) : PosOverlay(anchor)
    {
        setObjectName(QStringLiteral("posReplaceCartQuestion"));
        setPanelSize(QSize(420, 200));
        auto* title = new QLabel(QCoreApplication::translate("RecallDialog", "Replace Current Cart?"));
        title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
        panelLayout()->addWidget(title);
        auto* text = new QLabel(QCoreApplication::translate("RecallDialog", "The cart holds %n line(s) that are not held. Restoring %1 replaces them.", nullptr, lines)
                                     .arg(AppLocale::leftToRight(id)));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
        panelLayout()->addWidget(text);
        panelLayout()->addStretch(1);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch(1);
        auto* cancel = new QPushButton(QCoreApplication::translate("RecallDialog", "CANCEL"));
        cancel->setObjectName(QStringLiteral("posReplaceCartCancel"));
        cancel->setProperty("variant", QStringLiteral("text"));
        cancel->setAutoDefault(false);
        auto* replace = new QPushButton(QCoreApplication::translate("RecallDialog", "REPLACE CART"));
        replace->setObjectName(QStringLiteral("posReplaceCartConfirm"));
        replace->setAutoDefault(false);
        replace->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                              "padding: 8px 16px; font-weight: 700; }")
                                   .arg(MessageColors::danger().name()));
        buttons->addWidget(cancel);
        buttons->addWidget(replace);
        panelLayout()->addLayout(buttons);
        // Cancel only closes the question; the cart and queue are untouched.
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        connect(replace, &QPushButton::clicked, this, [this, onReplace = std::move(onReplace)] {
            // The question closes before onReplace runs, so the restore happens with only the
            // recall dialog left open.
            done(true);
            if (onReplace)
                onReplace();
        });
    }
};

} // namespace

RecallDialog::RecallDialog(QWidget* anchor, HeldBills* bills, PosCart* cart, const QString& currency)
    : PosOverlay(anchor), m_bills(bills), m_cart(cart), m_currency(currency)
{
    setObjectName(QStringLiteral("posRecallDialog"));
    // Wide enough for a row's time, count and customer ("Walk-in Customer") beside its total and
    // buttons.
    setPanelSize(QSize(640, 350 + 90));
    auto* titleRow = new QHBoxLayout();
    auto* icon = new QLabel(QStringLiteral("\u25B6"));
    icon->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(AppTheme::accent().name()));
    titleRow->addWidget(icon);
    m_title = new QLabel();
    m_title->setObjectName(QStringLiteral("posRecallTitle"));
    m_title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    titleRow->addWidget(m_title, 1);
    auto* close = new QToolButton();
    close->setObjectName(QStringLiteral("posRecallClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(tr("Close"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 16px; border: none; }").arg(AppTheme::textSecondary().name()));
    connect(close, &QToolButton::clicked, this, [this] { reject(); });
    titleRow->addWidget(close);
    panelLayout()->addLayout(titleRow);
    m_list = new QListWidget();
    m_list->setObjectName(QStringLiteral("posRecallList"));
    // Rows are never selected or focused; every action goes through their buttons.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; } QListWidget::item { border-bottom: 1px solid %1; }")
                              .arg(AppTheme::border().name()));
    panelLayout()->addWidget(m_list, 1);
    // With no queue there is no connection, and the first rebuild rejects at once.
    if (m_bills)
        connect(m_bills, &HeldBills::changed, this, &RecallDialog::rebuild);
    rebuild();
}

QString RecallDialog::titleText() const { return m_title->text(); }

void RecallDialog::rebuild()
{
    // This is how discarding the last bill closes the dialog, as not accepted.
    if (!m_bills || m_bills->isEmpty()) {
        reject();
        return;
    }
    m_title->setText(tr("Held Bills (%1)").arg(AppLocale::leftToRight(QString::number(m_bills->count()))));
    // clear() also deletes each row's widget. Rebuilding every row keeps each row's index equal to
    // its bill's position in bills().
    m_list->clear();
    const QColor accent = AppTheme::accent();
    const std::vector<HeldBill>& bills = m_bills->bills();
    for (int i = 0; i < int(bills.size()); ++i) {
        const HeldBill& bill = bills[size_t(i)];
        auto* row = new QWidget();
        row->setObjectName(QStringLiteral("posRecallRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(6, 8, 6, 8);
        h->setSpacing(10);
        // The avatar is numbered from 1, so row 0 shows "1".
        auto* avatar = new QLabel(QString::number(i + 1));
        avatar->setFixedSize(34, 34);
        avatar->setAlignment(Qt::AlignCenter);
        // The number reads at 4.5:1 on its tint.
        avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 17px; font-weight: 700;")
                                  .arg(StyleKit::cssRgba(accent, 0.15),
                                       StyleKit::legibleOn(accent, StyleKit::over(accent, 0.15, AppTheme::surface())).name()));
        h->addWidget(avatar);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        // English rows keep their order inside a right-to-left window.
        const QString lead = AppLocale::isArabic() ? QString() : QString(kLeftToRight);
        auto* title = new ElidedLabel(lead + bill.title());
        QFont titleFont = title->font();
        titleFont.setPixelSize(14);
        titleFont.setBold(true);
        title->setFont(titleFont);
        title->setColor(AppTheme::textPrimary());
        auto* subtitle = new ElidedLabel(lead + bill.subtitle());
        QFont subFont = subtitle->font();
        subFont.setPixelSize(12);
        subtitle->setFont(subFont);
        subtitle->setColor(AppTheme::textSecondary());
        texts->addWidget(title);
        texts->addWidget(subtitle);
        h->addLayout(texts, 1);
        // totalCents is formatted as plain money in the dialog's currency and kept left to right.
        auto* total = new QLabel(AppLocale::leftToRight(Money::fromCents(bill.totalCents).text(m_currency, Money::Format::Plain)));
        total->setObjectName(QStringLiteral("posRecallTotal"));
        total->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 700; color: %1;").arg(accent.name()));
        h->addWidget(total);
        QToolButton* restoreButton = rowButton(QStringLiteral("\u21BA"), MessageColors::success(), tr("Restore Cart"),
                                               QStringLiteral("posRecallRestore"));
        QToolButton* discardButton = rowButton(QStringLiteral("\u2715"), MessageColors::danger(), tr("Discard"),
                                               QStringLiteral("posRecallDiscard"));
        // Capturing the index is sound only because any change to the queue rebuilds the rows with
        // new indices.
        connect(restoreButton, &QToolButton::clicked, this, [this, i] { restore(i); });
        connect(discardButton, &QToolButton::clicked, this, [this, i] { discard(i); });
        h->addWidget(restoreButton);
        h->addWidget(discardButton);
        auto* item = new QListWidgetItem(m_list);
        // The height is fixed at 62; the width 0 leaves the list to stretch each row across.
        item->setSizeHint(QSize(0, 62));
        m_list->setItemWidget(item, row);
    }
}

// This finds the row's button by object name. It returns null when the row is out of range or has
// no widget.
QToolButton* RecallDialog::restoreButton(int row) const
{
    QListWidgetItem* item = m_list->item(row);
    QWidget* w = item ? m_list->itemWidget(item) : nullptr;
    return w ? w->findChild<QToolButton*>(QStringLiteral("posRecallRestore")) : nullptr;
}

QToolButton* RecallDialog::discardButton(int row) const
{
    QListWidgetItem* item = m_list->item(row);
    QWidget* w = item ? m_list->itemWidget(item) : nullptr;
    return w ? w->findChild<QToolButton*>(QStringLiteral("posRecallDiscard")) : nullptr;
}

void RecallDialog::restore(int row)
{
    // Out-of-range rows are ignored, and so is any restore while a replace question is still open.
    if (!m_bills || !m_cart || row < 0 || row >= m_bills->count() || m_question)
        return;
    if (m_cart->isEmpty()) {
        restoreNow(row);
        return;
    }
    QPointer<RecallDialog> self(this);
    // The question may answer after this dialog is gone, so `self` is checked before restoring.
    auto* question = new ReplaceCartQuestion(this, m_cart->count(), m_bills->bills()[size_t(row)].id, [self, row] {
        if (self)
            self->restoreNow(row);
    });
    m_question = question;
    question->open();
}

void RecallDialog::restoreNow(int row)
{
    // The range is checked again because the question's answer can come after the queue has
    // changed.
    if (!m_bills || !m_cart || row < 0 || row >= m_bills->count())
        return;
    // The id is read before restoring, since restoreInto changes the queue.
    const QString id = m_bills->bills()[size_t(row)].id;
    // The list's change would close the dialog as not accepted when this was the last entry.
    disconnect(m_bills, &HeldBills::changed, this, &RecallDialog::rebuild);
    m_bills->restoreInto(row, *m_cart);
    // The dialog closes as accepted before restored reports the id.
    done(true);
    emit restored(id);
}

void RecallDialog::discard(int row)
{
    // Discarding is ignored while a replace question is open, so the row it asked about cannot
    // shift.
    if (m_bills && !m_question)
        m_bills->discard(row);
}

/*
 * Shows the counter's customer ledgers, filtered by the search text into a list model whose rows a
 * delegate paints, above a fixed walk-in entry. Key presses in the field and on the list, clicks
 * on the list's viewport and clicks on the walk-in frame all reach eventFilter, which moves the
 * highlight or calls selectRow and selectWalkIn. The list's current index is the one highlight:
 * the delegate paints it and Enter chooses it. Painting and hit-testing both take the "Select"
 * button's place from buttonRectIn, so a click lands where the button is drawn. Choosing sets the
 * cart's customer and closes the dialog.
 */
#include "screens/pos/customer_search_dialog.h"
#include "widgets/own_direction_delegate.h"
#include "screens/pos/keypad_kit.h"

#include "pos/pos_cart.h"
#include "screens/pos/pos_customers.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"

#include <QAbstractListModel>
#include <algorithm>
#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Holds the current search results; each text the view needs comes from PosCustomers for the row
// asked for.
class CustomerResultsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // A full reset drops every index the view held, including its current one, so the caller sets
    // the highlight again afterwards.
    void setRows(RecordList<Ledger> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const RecordList<Ledger>& rows() const { return m_rows; }
    // A flat list: only the invisible root has rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Guards against an index left over from before a reset that points past the new rows.
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        const Ledger& row = m_rows[size_t(index.row())];
        if (role == Qt::DisplayRole)
            return PosCustomers::resultTitle(row);
        // The tooltip and the delegate's subtitle share one text, made with the 1-based position
        // (row 0 passes 1).
        if (role == Qt::ToolTipRole || role == Qt::UserRole)
            return PosCustomers::resultSubtitle(row, index.row() + 1);
        // The letter painted inside the avatar circle.
        if (role == Qt::UserRole + 1)
            return PosCustomers::avatarLetter(row);
        return {};
    }

private:
    RecordList<Ledger> m_rows;
};

namespace {

// Every row has this height; the view's uniform item sizes depend on all rows matching it.
constexpr int kRowHeight = 58;

// A 78 by 32 button, 12 px in from the row's right edge and centred vertically; for a row QRect(0,
// 0, 480, 58) that is QRect(389, 12, 78, 32), because right() is 479 and center().y() is 28.
QRect buttonRectIn(const QRect& row)
{
    return QRect(row.right() - 12 - 78, row.center().y() - 16, 78, 32);
}

// One result row: avatar, title, subtitle and the "Select" button, all painted.
class ResultDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height is fixed; the width follows the view.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Saved here and restored at the end, so the font, pen, brush and direction set below do
        // not carry over to the next row.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setLayoutDirection(Qt::LeftToRight); // the counter's rows read left to right in Arabic too
        const QRect r = option.rect;
        // The highlighted row is the one Enter in the search field chooses.
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // Either the list's current row or the row that has focus is tinted.
        if ((view && view->currentIndex() == index) || (option.state & QStyle::State_HasFocus))
            p->fillRect(r, StyleKit::withOpacity(AppTheme::accent(), 0.10));
        p->setPen(AppTheme::border());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const QColor accent = AppTheme::accent();
        const QRect avatar(r.left() + 12, r.center().y() - 18, 36, 36);
        p->setPen(Qt::NoPen);
        p->setBrush(StyleKit::withOpacity(accent, 0.15));
        p->drawEllipse(avatar);
        QFont bold = option.font;
        bold.setBold(true);
        bold.setPixelSize(16);
        p->setFont(bold);
        p->setPen(accent);
        p->drawText(avatar, Qt::AlignCenter, index.data(Qt::UserRole + 1).toString());
        // The same rectangle selectButtonRect hit-tests.
        const QRect button = buttonRectIn(r);
        const int textLeft = avatar.right() + 12;
        // The text column runs from 12 px past the avatar to 10 px short of the button; with a row
        // starting at 0 the avatar ends at 47, textLeft is 59 and, with the button at 389,
        // textWidth is 320.
        const int textWidth = button.left() - 10 - textLeft;
        QFont title = option.font;
        title.setBold(true);
        title.setPixelSize(13);
        p->setFont(title);
        p->setPen(AppTheme::textPrimary());
        const QRect titleRect(textLeft, r.top() + 10, textWidth, 20);
        // Long titles and subtitles are cut with an ellipsis so they end before the button.
        p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                    OwnDirection::elided(QFontMetrics(title), index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
        QFont sub = option.font;
        sub.setPixelSize(11);
        p->setFont(sub);
        p->setPen(AppTheme::textSecondary());
        const QRect subRect(textLeft, r.top() + 31, textWidth, 16);
        p->drawText(subRect, Qt::AlignLeft | Qt::AlignVCenter,
                    OwnDirection::elided(QFontMetrics(sub), index.data(Qt::UserRole).toString(), Qt::ElideRight, textWidth));
        p->setBrush(accent);
        p->drawRoundedRect(button, 8, 8);
        QFont label = option.font;
        label.setBold(true);
        label.setPixelSize(12);
        p->setFont(label);
        p->setPen(Qt::white);
        // A delegate is not one of the dialog's classes, so it names the dialog's translation
        // context itself to get the same "Select" text.
        p->drawText(button, Qt::AlignCenter, QCoreApplication::translate("CustomerSearchDialog", "Select"));
        p->restore();
    }
};

} // namespace

// The customer ledgers are picked out of the full list once, here; every search after that runs on
// m_customers.
CustomerSearchDialog::CustomerSearchDialog(QWidget* anchor, PosCart* cart, const RecordList<Ledger>& ledgers)
    : PosOverlay(anchor), m_cart(cart), m_customers(PosCustomers::customerLedgers(ledgers))
{
    setObjectName(QStringLiteral("posCustomerSearchDialog"));
    setPanelSize(QSize(480 + 40, 380 + 100));
    const QColor accent = AppTheme::accent();

    auto* titleRow = new QHBoxLayout();
    auto* icon = new QLabel();
    Glyphs::setOn(icon, QStringLiteral("search"), accent, 22);
    titleRow->addWidget(icon);
    auto* title = new QLabel(tr("Search & Select Customer"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    titleRow->addWidget(title, 1);
    m_newCustomer = new QPushButton(AppLocale::isArabic() ? tr("+ New Customer") : QStringLiteral("\u200E") + tr("+ New Customer"));
    m_newCustomer->setObjectName(QStringLiteral("posCustomerSearchNew"));
    m_newCustomer->setAutoDefault(false);
    m_newCustomer->setCursor(Qt::PointingHandCursor);
    m_newCustomer->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                                "padding: 6px 12px; font-weight: 700; }")
                                     .arg(accent.name()));
    titleRow->addWidget(m_newCustomer);
    panelLayout()->addLayout(titleRow);

    m_field = new QLineEdit();
    m_field->setObjectName(QStringLiteral("posCustomerSearchField"));
    m_field->setPlaceholderText(tr("Search by Name, Phone, Customer Card / Code..."));
    m_field->addAction(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16), QLineEdit::LeadingPosition);
    m_field->setMinimumHeight(38);
    panelLayout()->addWidget(m_field);

    auto* walkIn = new QFrame();
    walkIn->setObjectName(QStringLiteral("posCustomerSearchWalkIn"));
    walkIn->setCursor(Qt::PointingHandCursor);
    walkIn->setAttribute(Qt::WA_Hover, true);
    walkIn->setStyleSheet(QStringLiteral("#posCustomerSearchWalkIn { border-radius: 8px; } #posCustomerSearchWalkIn:hover { background: %1; }")
                              .arg(StyleKit::cssRgba(accent, 0.08)));
    auto* wl = new QHBoxLayout(walkIn);
    wl->setContentsMargins(12, 6, 12, 6);
    wl->setSpacing(12);
    auto* store = new QLabel();
    Glyphs::setOn(store, QStringLiteral("store"), accent, 24);
    wl->addWidget(store);
    auto* wt = new QVBoxLayout();
    wt->setSpacing(2);
    auto* walkTitle = new QLabel(tr("Walk-in Customer"));
    walkTitle->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    auto* walkSub = new QLabel(tr("Default Cash Sale Ledger"));
    walkSub->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(AppTheme::textSecondary().name()));
    wt->addWidget(walkTitle);
    wt->addWidget(walkSub);
    wl->addLayout(wt, 1);
    // Clicks on this frame are handled in eventFilter; the frame itself does nothing on a click.
    walkIn->installEventFilter(this);
    m_walkIn = walkIn;
    panelLayout()->addWidget(walkIn);

    auto* line = new QFrame();
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::border().name()));
    panelLayout()->addWidget(line);

    auto* resultsHost = new QWidget();
    auto* stack = new QStackedLayout(resultsHost);
    m_model = new CustomerResultsModel(this);
    m_list = new QListView();
    m_list->setObjectName(QStringLiteral("posCustomerSearchResults"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ResultDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // Mouse releases arrive at the viewport and key presses at the list, so both are filtered.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    auto* empty = new QLabel(tr("No customers found matching search."));
    empty->setObjectName(QStringLiteral("posCustomerSearchEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: %1;").arg(KeypadKit::mutedInk().name()));
    m_emptyText = empty;
    // Page 0 is the list and page 1 the "no customers" text; refilter switches between them.
    stack->addWidget(m_list);
    stack->addWidget(empty);
    panelLayout()->addWidget(resultsHost, 1);

    // Each change of the text searches the whole customer set again, not the previous results.
    const auto refilter = [this, stack](const QString& text) {
        m_model->setRows(PosCustomers::search(m_customers, text));
        stack->setCurrentWidget(m_model->rows().empty() ? m_emptyText : static_cast<QWidget*>(m_list));
        // With no results, index(0, 0) is invalid, so nothing is highlighted and Enter chooses
        // nothing.
        m_list->setCurrentIndex(m_model->index(0, 0)); // the first result is highlighted (none when empty)
    };
    // Fills the list before anything is typed.
    refilter(QString());
    connect(m_field, &QLineEdit::textChanged, this, refilter);
    // Enter in the search field chooses the highlighted result; the arrows move the highlight.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_list->currentIndex().isValid())
            selectRow(m_list->currentIndex().row());
    });
    m_field->installEventFilter(this);
    // The dialog closes as "not chosen" before the signal goes out, so the cart's customer is left
    // as it was.
    connect(m_newCustomer, &QPushButton::clicked, this, [this] {
        done(false);
        emit newCustomerRequested();
    });
}

const RecordList<Ledger>& CustomerSearchDialog::results() const { return m_model->rows(); }

// Uses visualRect, which is in viewport coordinates, the same ones the viewport's mouse events
// carry.
QRect CustomerSearchDialog::selectButtonRect(int row) const
{
    return buttonRectIn(m_list->visualRect(m_model->index(row, 0)));
}

void CustomerSearchDialog::selectRow(int row)
{
    const RecordList<Ledger>& rows = m_model->rows();
    // An out-of-range row is ignored and the dialog stays open.
    if (row < 0 || row >= int(rows.size()))
        return;
    // The cart is given the result's title, the text shown as the row's name.
    choose(PosCustomers::resultTitle(rows[size_t(row)]));
}

void CustomerSearchDialog::selectWalkIn() { choose(QString::fromLatin1(PosCart::kWalkIn)); }

// If the cart is gone, the dialog still closes as chosen.
void CustomerSearchDialog::choose(const QString& name)
{
    if (m_cart)
        m_cart->setSelectedCustomer(name);
    done(true);
}

bool CustomerSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The walk-in choice is made only when the left button is released inside the frame, so
    // pressing and then dragging out of it chooses nothing. Every release on the frame is
    // consumed.
    if (watched == m_walkIn && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && m_walkIn->rect().contains(e->position().toPoint()))
            selectWalkIn();
        return true;
    }
    // The walk-in frame's filter is installed before m_list exists, so until then only the walk-in
    // part above applies.
    if (!m_list)
        return PosOverlay::eventFilter(watched, event);
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // With no results the arrows are not consumed and reach the field.
        if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && m_model->rowCount() > 0) {
            const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
            // Clamped at both ends: Up on row 0 stays on 0, Down with no current row (-1) goes to
            // 0, and Down on the last row stays there.
            const int next = std::clamp(row + (e->key() == Qt::Key_Down ? 1 : -1), 0, m_model->rowCount() - 1);
            m_list->setCurrentIndex(m_model->index(next, 0));
            m_list->scrollTo(m_list->currentIndex());
            return true;
        }
    }
    // Every release on the viewport is consumed, whether or not it hits a button.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_list->indexAt(e->position().toPoint());
        // Only the "Select" button chooses; the rest of the row does nothing.
        if (e->button() == Qt::LeftButton && index.isValid() && selectButtonRect(index.row()).contains(e->position().toPoint()))
            selectRow(index.row());
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The focused row's "Select" button answers Enter and Space like a button would.
        auto* e = static_cast<QKeyEvent*>(event);
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && m_list->currentIndex().isValid()) {
            selectRow(m_list->currentIndex().row());
            return true;
        }
    }
    // Everything not handled above goes to the overlay's own filtering.
    return PosOverlay::eventFilter(watched, event);
}

/*
 * Edits the IMEI and serial numbers of one cart line. It works on a copy of the line's numbers
 * kept in m_list, which starts from the line's list. Add, Enter in the field and each row's remove
 * button change only that copy, and refresh rebuilds the rows from it after every change. Only
 * Save writes the copy back to the cart with saveTo; Cancel leaves the line as it was.
 */
#include "screens/pos/imei_serial_dialog.h"

#include "screens/pos/keypad_kit.h"
#include "pos/pos_cart.h"
#include "theme/app_theme.h"
#include "widgets/style_kit.h"
#include "locale/app_locale.h"
#include "widgets/transient_messages.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The panel is this width plus 40, so 460 px, fixed both before and after sizing.
constexpr int kContentWidth = 420;
}

ImeiSerialDialog::ImeiSerialDialog(QWidget* anchor, PosCart* cart, int lineIndex)
    : PosOverlay(anchor), m_cart(cart), m_lineIndex(lineIndex)
{
    setObjectName(QStringLiteral("posImeiSerialDialog"));
    // With no cart or no line at this index, the list starts empty and no item name is shown.
    const CartLine* line = cart ? cart->line(lineIndex) : nullptr;
    if (line)
        m_list.workingSerials = line->imeiSerials;
    panelLayout()->addLayout(KeypadKit::titleRow(QStringLiteral(u"\u25A6"), AppTheme::accent(), tr("IMEI / Serial Numbers"), QString(), nullptr));
    if (line && !line->name.isEmpty())
        panelLayout()->addWidget(KeypadKit::itemNameLine(line->name));
    auto* prompt = new QLabel(tr("Scan or enter IMEI / Serial Number for this item line:"));
    prompt->setWordWrap(true);
    prompt->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    panelLayout()->addWidget(prompt);

    auto* entry = new QHBoxLayout();
    entry->setSpacing(8);
    m_field = new QLineEdit();
    m_field->setObjectName(QStringLiteral("posSerialField"));
    m_field->setPlaceholderText(tr("Scan or type IMEI / Serial No..."));
    KeypadKit::fitFieldPadding(m_field, 42);
    // The symbol is drawn on a label only to grab it as a pixmap for the field's icon; the label
    // is deleted right after.
    QLabel* frameIcon = KeypadKit::symbolLabel(QStringLiteral(u"\u22A1"), KeypadKit::mutedInk(), 16);
    frameIcon->resize(18, 18);
    auto* frame = new QAction(m_field);
    frame->setIcon(QIcon(frameIcon->grab()));
    delete frameIcon;
    m_field->addAction(frame, QLineEdit::LeadingPosition);
    entry->addWidget(m_field, 1);
    QPushButton* addButton = KeypadKit::actionButton(tr("Add"), QStringLiteral("posSerialAdd"), AppTheme::accent());
    entry->addWidget(addButton);
    panelLayout()->addLayout(entry);
    // Return from a scanner adds the number; it never reaches a button of the dialog.
    connect(m_field, &QLineEdit::returnPressed, this, &ImeiSerialDialog::add);
    connect(addButton, &QPushButton::clicked, this, &ImeiSerialDialog::add);

    auto* attached = new QLabel(tr("Attached IMEI / Serial Numbers:"));
    attached->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    panelLayout()->addWidget(attached);

    auto* border = new QFrame();
    border->setObjectName(QStringLiteral("posSerialBox"));
    border->setStyleSheet(QStringLiteral("#posSerialBox { border: 1px solid %1; border-radius: 8px; }").arg(AppTheme::border().name()));
    // The list box has a fixed height, so a long list scrolls inside it instead of making the
    // panel taller.
    border->setFixedHeight(180);
    auto* bl = new QVBoxLayout(border);
    bl->setContentsMargins(1, 1, 1, 1);
    m_box = new QStackedWidget();
    auto* empty = new QLabel(tr("No IMEI or Serial numbers scanned yet."));
    empty->setObjectName(QStringLiteral("posSerialEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: %1;").arg(KeypadKit::mutedInk().name()));
    m_box->addWidget(empty);
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_rows = new QWidget();
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(8, 4, 8, 4);
    m_rowsLayout->setSpacing(0);
    // The stretch stays last and keeps the rows at the top; refresh keeps it and rowCount leaves
    // it out.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rows);
    m_box->addWidget(scroll);
    bl->addWidget(m_box);
    panelLayout()->addWidget(border);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("posSerialCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    // Cancel takes no focus, so Enter from a scanner stays with the field.
    cancel->setFocusPolicy(Qt::NoFocus);
    QPushButton* saveButton = KeypadKit::actionButton(tr("Save IMEI / Serial Numbers"), QStringLiteral("posSerialSave"),
                                                      AppTheme::accent());
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);
    panelLayout()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(saveButton, &QPushButton::clicked, this, &ImeiSerialDialog::save);

    // Filled before the height is measured, so the panel is sized with its content in place.
    refresh();
    panel()->setFixedWidth(kContentWidth + 40);
    setPanelSize(QSize(kContentWidth + 40, panelLayout()->totalSizeHint().height()));
}

// Counts the layout's items minus the trailing stretch; three numbers give four items and a count
// of 3.
int ImeiSerialDialog::rowCount() const { return m_rowsLayout->count() - 1; }

void ImeiSerialDialog::add()
{
    // Only an accepted number clears the field; rejected text stays so it can be corrected. Focus
    // goes back to the field either way, ready for the next scan.
    if (m_list.add(m_field->text())) {
        refresh();
        m_field->clear();
    }
    m_field->setFocus(Qt::OtherFocusReason);
}

void ImeiSerialDialog::removeAt(int index)
{
    m_list.removeAt(index);
    refresh();
}

void ImeiSerialDialog::save()
{
    // Without a cart the changes are dropped, though the dialog still closes as accepted.
    if (m_cart)
        m_list.saveTo(*m_cart, m_lineIndex);
    done(true);
}

void ImeiSerialDialog::refresh()
{
    // Takes every item except the final stretch. Old rows are hidden and deleted later, because
    // the delete button whose click led here belongs to one of them and must outlive its own
    // signal.
    while (m_rowsLayout->count() > 1) {
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QStringList& serials = m_list.workingSerials;
    for (int i = 0; i < serials.size(); ++i) {
        auto* row = new QFrame();
        row->setObjectName(QStringLiteral("posSerialRow"));
        // Every row except the last gets a bottom border; with three numbers, rows 0 and 1 have
        // one.
        if (i + 1 < serials.size())
            row->setStyleSheet(QStringLiteral("#posSerialRow { border-bottom: 1px solid %1; }").arg(AppTheme::border().name()));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(2, 4, 2, 4);
        h->setSpacing(8);
        h->addWidget(KeypadKit::symbolLabel(QStringLiteral(u"\u25AF"), AppTheme::accent(), 16));
        auto* number = new QLabel(serials[i]);
        number->setObjectName(QStringLiteral("posSerialNumber"));
        number->setTextFormat(Qt::PlainText);
        number->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
        h->addWidget(number, 1);
        auto* del = new QToolButton();
        del->setObjectName(QStringLiteral("posSerialDelete%1").arg(i));
        del->setText(QStringLiteral(u"\u2716"));
        del->setToolTip(tr("Remove"));
        del->setAutoRaise(true);
        del->setFocusPolicy(Qt::NoFocus);
        del->setCursor(Qt::PointingHandCursor);
        del->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; font-size: 14px; }").arg(MessageColors::danger().name()));
        // The row's position is captured when the row is built; it stays right because the rows
        // are rebuilt after each change.
        connect(del, &QToolButton::clicked, this, [this, i] { removeAt(i); });
        h->addWidget(del);
        // Inserted at its position, ahead of the stretch.
        m_rowsLayout->insertWidget(i, row);
    }
    // Shows the "none yet" text when the list is empty and the scrolling rows otherwise.
    m_box->setCurrentIndex(serials.isEmpty() ? 0 : 1);
}

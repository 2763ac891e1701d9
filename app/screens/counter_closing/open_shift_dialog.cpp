/*
 * Builds the modal "Open Shift" form: a header tile with titles, three line edits prefilled from
 * the preferences store (cashier name, counter name, opening float), a notes box, and Cancel and
 * Open Shift buttons. Pressing Open Shift runs confirm, which marks the dialog busy and hands the
 * fields' values to the callback given at construction. Nothing inside the dialog clears the busy
 * state again; only a later setOpeningShift(false) call restores the button.
 */
#include "screens/counter_closing/open_shift_dialog.h"

#include "pos/pos_format.h"
#include "theme/app_theme.h"
#include "json/json.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/style_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

OpenShiftDialog::OpenShiftDialog(Confirm onConfirm, QWidget* parent) : QDialog(parent), m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("openShiftDialog"));
    setWindowTitle(tr("Open Shift"));
    setModal(true);
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    // Initialised before the three getters further down read the stored defaults into the fields.
    prefs.init();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    // The dialog takes the size its fields need once styled (480 px wide): a size taken before the
    // style sheet's padding applied left the fields too low for their text on a real display.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* head = new QHBoxLayout;
    auto* tile = new QLabel(QStringLiteral("✔"));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background:rgba(15,157,88,0.15);border-radius:8px;font-size:20px;"));
    head->addWidget(tile);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(tr("Open Shift"));
    title->setFont(StyleKit::font(18, QFont::Bold));
    StyleKit::alignLeading(title); // beside the tile, on the reading side
    titles->addWidget(title);
    auto* subtitle = new QLabel(tr("Start a new counter shift"));
    StyleKit::alignLeading(subtitle);
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    layout->addLayout(head);

    // Captures the vertical layout by reference, so each caption lands directly above its field in
    // call order; the returned field is what the constructor keeps as a member.
    auto field = [&](const QString& label, const QString& name, const QString& text) {
        auto* caption = new QLabel(label);
        StyleKit::alignLeading(caption); // over its field's reading edge
        layout->addWidget(caption);
        auto* f = new QLineEdit(text);
        f->setObjectName(name);
        f->setMinimumHeight(34);
        layout->addWidget(f);
        return f;
    };
    m_cashier = field(tr("Cashier Name"), QStringLiteral("dialogCashierField"), prefs.getCashierName());
    m_counter = field(tr("Counter Terminal"), QStringLiteral("dialogCounterField"), prefs.getCounterName());
    m_float = field(tr("Opening Float Amount"), QStringLiteral("dialogFloatField"),
                    prefs.getOpeningFloat().fixed2());
    // Only a hint to on-screen keyboards; any text can still be typed, and it is parsed only when
    // confirm runs.
    m_float->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* notesCaption = new QLabel(tr("Notes (optional)"));
    StyleKit::alignLeading(notesCaption);
    layout->addWidget(notesCaption);
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("dialogNotesField"));
    m_notes->setFixedHeight(60);
    // The fixed-size layout grows to its widest child, so this minimum plus the 24 px margins on
    // each side (432 + 48) sets the dialog's 480 px width.
    m_notes->setMinimumWidth(480 - 48);
    layout->addWidget(m_notes);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("dialogCancelButton"));
    // Cancel is the quiet choice; Open Shift is the dialog's primary action and its default.
    cancel->setProperty("variant", QStringLiteral("outlined"));
    // Without this, Cancel would take the Enter key while it has focus; Enter stays with the
    // default Open Shift button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm = new QPushButton(tr("Open Shift"));
    m_confirm->setObjectName(QStringLiteral("dialogOpenShiftButton"));
    // The shift's green, deep enough for white text on it.
    m_confirm->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:6px;"
                                            "padding:8px 16px;font-weight:bold;} QPushButton:disabled{background:#7FC9A6;}")
                                 .arg(StyleKit::css(StyleKit::legibleOn(QColor(0xFF0F9D58u), Qt::white))));
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &OpenShiftDialog::confirm);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_confirm, 1);
    layout->addLayout(buttons);
    // The id selector paints only the dialog's own background, not every child widget.
    setStyleSheet(QStringLiteral("#openShiftDialog{background:%1;} QLabel{color:%2;}")
                      .arg(StyleKit::css(AppTheme::surface()), StyleKit::css(AppTheme::textPrimary())));
}

// Disabling the button blocks clicks while busy; the guard in confirm also covers a direct call.
void OpenShiftDialog::setOpeningShift(bool busy)
{
    m_isOpeningShift = busy;
    m_confirm->setEnabled(!busy);
    m_confirm->setText(busy ? tr("Opening…") : tr("Open Shift"));
}

void OpenShiftDialog::confirm()
{
    // A second press while an attempt is running returns without calling the callback again.
    if (m_isOpeningShift)
        return;
    setOpeningShift(true);
    // The three texts are trimmed, but the float is parsed from its raw text. A float that does
    // not parse, such as "abc", is sent as 50000 cents.
    if (m_onConfirm)
        m_onConfirm(m_cashier->text().trimmed(), m_counter->text().trimmed(), m_notes->toPlainText().trimmed(),
                    Money::fromText(m_float->text()).value_or(Money::fromCents(50000)));
}

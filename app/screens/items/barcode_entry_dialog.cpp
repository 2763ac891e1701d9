/*
 * Builds the barcode entry panel that ModalSheet::openDialog shows: a title row, a line of
 * instructions, the code field and the Cancel and Apply buttons. Enter, Apply and Cancel all end
 * in close, which finishes the enclosing ModalSheet with 1 or 0. write is the only step that
 * touches the target field, and it succeeds at most once per dialog.
 */
#include "screens/items/barcode_entry_dialog.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BarcodeEntryDialog::BarcodeEntryDialog(QLineEdit* target, std::function<void()> onWritten, QWidget* parent)
    : QWidget(parent), m_target(target), m_onWritten(std::move(onWritten))
{
    setObjectName(QStringLiteral("barcodeEntryDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel(this);
    Glyphs::setOn(icon, QStringLiteral("qr_code_scanner"), AppTheme::accent(), 22);
    auto* title = new QLabel(tr("Scan or Enter Barcode"), this);
    title->setProperty("textStyle", "titleLarge");
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    auto* line = new QLabel(tr("Aim your handheld USB/Bluetooth barcode scanner gun, or type/paste the barcode below:"), this);
    line->setWordWrap(true);
    layout->addWidget(line);
    auto* caption = new QLabel(tr("Barcode Number"), this);
    caption->setProperty("textStyle", "inputLabel");
    layout->addWidget(caption);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("barcodeField"));
    m_field->setPlaceholderText(tr("e.g. %1 or %2")
                                    .arg(AppLocale::leftToRight(QStringLiteral("2000000000015")),
                                         AppLocale::leftToRight(QStringLiteral("6291041001234"))));
    // A scanner's trailing Enter arrives as returnPressed and goes to enter, which keeps the
    // dialog open when the field is blank.
    connect(m_field, &QLineEdit::returnPressed, this, &BarcodeEntryDialog::enter);
    layout->addWidget(m_field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setProperty("variant", "text");
    connect(cancelButton, &QPushButton::clicked, this, &BarcodeEntryDialog::cancel);
    auto* applyButton = new QPushButton(tr("Apply Barcode"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    applyButton->setIcon(Glyphs::icon(QStringLiteral("check"), Qt::white, 16));
    // With auto-default off, the button does not become the default that Enter presses. Enter is
    // handled only through the field's returnPressed.
    applyButton->setAutoDefault(false);
    connect(applyButton, &QPushButton::clicked, this, &BarcodeEntryDialog::apply);
    buttons->addWidget(cancelButton);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);
    // Focusing the dialog forwards focus to the field.
    setFocusProxy(m_field);
}

BarcodeEntryDialog* BarcodeEntryDialog::open(QWidget* anchor, QLineEdit* target, std::function<void()> onWritten)
{
    auto* dialog = new BarcodeEntryDialog(target, std::move(onWritten));
    ModalSheet::openDialog(anchor, dialog, 440);
    // Focus is set after opening, so the first scanner keystrokes land in the field.
    dialog->m_field->setFocus(Qt::PopupFocusReason);
    return dialog;
}

bool BarcodeEntryDialog::write()
{
    const QString code = m_field->text().trimmed();
    // A blank code, or any call after a successful one, does nothing and reports false.
    if (code.isEmpty() || m_written)
        return false;
    // The flag is set even when the target is gone, and the result is still true then.
    m_written = true;
    if (m_target) {
        m_target->setText(code);
        if (m_onWritten)
            m_onWritten();
    }
    return true;
}

void BarcodeEntryDialog::close(int result)
{
    // Closes the nearest ModalSheet ancestor. With none, nothing happens.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* sheet = qobject_cast<ModalSheet*>(p)) {
            sheet->done(result);
            return;
        }
}

void BarcodeEntryDialog::enter()
{
    if (write())
        close(1);
}

void BarcodeEntryDialog::apply()
{
    // Apply closes even when nothing was written, with result 0 in that case.
    close(write() ? 1 : 0);
}

void BarcodeEntryDialog::cancel() { close(0); }

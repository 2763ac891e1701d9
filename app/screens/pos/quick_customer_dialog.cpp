/*
 * The file builds a form with four fields, each with a keypad button that stays hidden until an
 * opener is set. Saving turns the form into a request through PosCustomers::saveRequest and posts
 * it with ContactsService::save. PosCustomers::savedRecord then reads the reply to decide whether
 * the save succeeded. On success the record is appended to a copy of the ledger list, the trimmed
 * name becomes the cart's customer, customerAdded hands on the new list, and the dialog closes.
 * While the request is pending, setSaving locks the buttons and fields, and the event overrides
 * keep keys and clicks from the base overlay.
 */
#include "screens/pos/quick_customer_dialog.h"
#include "screens/pos/keypad_kit.h"

#include "pos/pos_cart.h"
#include "pos/pos_lookup.h"
#include "screens/pos/pos_customers.h"
#include "services/contacts_service.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QuickCustomerDialog::QuickCustomerDialog(QWidget* anchor, PosCart* cart, const SharedRecords<Ledger>& ledgers, const QString& dataid)
    : PosOverlay(anchor), m_cart(cart), m_ledgers(ledgers), m_dataid(dataid)
{
    setObjectName(QStringLiteral("posQuickCustomerDialog"));
    setPanelSize(QSize(360 + 40, 470));
    auto* titleRow = new QHBoxLayout();
    auto* icon = new QLabel();
    Glyphs::setOn(icon, QStringLiteral("add"), MessageColors::success(), 22);
    titleRow->addWidget(icon);
    auto* title = new QLabel(tr("Quick Add Customer"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    titleRow->addWidget(title, 1);
    panelLayout()->addLayout(titleRow);

    // Each call adds a caption row, then a row holding the field and its keypad button. The button
    // never takes focus, so tapping it leaves the cursor in the field. m_opener is read at click
    // time, so an opener set after construction still works.
    const auto addField = [this](const QString& label, const QString& objectName, Qt::InputMethodHints hints, const QString& keypadTitle,
                                 bool numpad) {
        auto* caption = new QLabel(label);
        caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::textSecondary().name()));
        panelLayout()->addWidget(caption);
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        auto* field = new QLineEdit();
        field->setObjectName(objectName);
        field->setInputMethodHints(hints);
        KeypadKit::fitFieldPadding(field, 36); // as high as the keypad button beside it
        row->addWidget(field, 1);
        auto* open = new QToolButton();
        open->setObjectName(objectName + QStringLiteral("Keypad"));
        open->setToolTip(numpad ? tr("Open Numpad") : tr("Open Keyboard"));
        open->setText(numpad ? QStringLiteral("\u2237") : QStringLiteral("\u2328"));
        open->setFixedSize(36, 36);
        open->setFocusPolicy(Qt::NoFocus);
        open->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 8px; font-size: 16px; }")
                                .arg(AppTheme::accent().name(), AppTheme::border().name()));
        open->hide();
        connect(open, &QToolButton::clicked, this, [this, field, keypadTitle, numpad] {
            if (m_opener)
                m_opener(field, keypadTitle, numpad);
        });
        // The buttons are collected so setKeypadOpener can show or hide them all together.
        m_keypadButtons << open;
        row->addWidget(open);
        panelLayout()->addLayout(row);
        return field;
    };
    m_name = addField(tr("Customer Full Name *"), QStringLiteral("posQuickCustomerName"), Qt::ImhNone, tr("Customer Full Name"), false);
    m_phone = addField(tr("Phone / Mobile Number"), QStringLiteral("posQuickCustomerPhone"), Qt::ImhDialableCharactersOnly,
                       tr("Phone Number"), true);
    m_email = addField(tr("Email Address"), QStringLiteral("posQuickCustomerEmail"), Qt::ImhEmailCharactersOnly, tr("Email Address"),
                       false);
    m_vat = addField(tr("VAT / Tax Registration No"), QStringLiteral("posQuickCustomerVat"), Qt::ImhPreferNumbers, tr("VAT / TRN No"),
                     true);
    panelLayout()->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName(QStringLiteral("posQuickCustomerCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(tr("Save Customer"));
    m_save->setObjectName(QStringLiteral("posQuickCustomerSave"));
    m_save->setAutoDefault(false);
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 8px 16px; "
                                         "font-weight: 700; } QPushButton:disabled { background: %2; }")
                              .arg(AppTheme::accent().name(), StyleKit::cssRgba(AppTheme::accent(), 0.5)));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    panelLayout()->addLayout(buttons);
    // Cancel is ignored while a save is pending; setSaving also disables it.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_saving)
            reject();
    });
    connect(m_save, &QPushButton::clicked, this, &QuickCustomerDialog::save);
}

SharedRecords<Ledger> QuickCustomerDialog::withAppended(const SharedRecords<Ledger>& ledgers, const Json& record)
{
    // A null list gives an empty copy. For example, a shared list of 5 yields a new list of 6, and
    // the original still holds 5.
    RecordList<Ledger> copy = ledgers ? *ledgers : RecordList<Ledger>();
    copy.push_back(Ledger::fromJson(record));
    return makeSharedRecords(std::move(copy));
}

void QuickCustomerDialog::setKeypadOpener(KeypadOpener opener)
{
    m_opener = std::move(opener);
    // The buttons are visible only while the opener is non-empty, so passing an empty function
    // hides them again.
    for (QToolButton* b : m_keypadButtons)
        b->setVisible(bool(m_opener));
}

void QuickCustomerDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    for (QLineEdit* f : {m_name, m_phone, m_email, m_vat})
        f->setReadOnly(saving);
}

void QuickCustomerDialog::save()
{
    // This guards against a second save before the reply arrives, even though the button is
    // disabled.
    if (m_saving)
        return;
    const PosCustomers::QuickCustomerForm form{m_name->text(), m_phone->text(), m_email->text(), m_vat->text()};
    const std::optional<Json> body = PosCustomers::saveRequest(m_dataid, form);
    // The request is empty when saveRequest refuses the form, so nothing is sent.
    if (!body)
        return; // an empty name is refused silently
    // The dialog is locked before the request goes out, so no click or key can act between sending
    // and the reply.
    setSaving(true);
    whenReady(ContactsService::save(*body), this, [this, form](Json reply) {
        // Saving is cleared first, so a refused save leaves the fields editable with what was
        // typed.
        setSaving(false);
        const std::optional<Json> record =
            PosCustomers::savedRecord(form, reply, QDateTime::currentMSecsSinceEpoch(),
                                      m_ledgers ? PosLookup::customerGroupOf(*m_ledgers) : std::nullopt);
        // No record means the server refused the save. Older messages are cleared so only this
        // error shows, and the dialog stays open.
        if (!record) {
            TransientMessages::instance().clearAll();
            TransientMessages::instance().showError(PosCustomers::saveError(reply));
            return;
        }
        const QString name = form.name.trimmed();
        // Others may be reading the list they were handed: it stays as it is, and the new list
        // goes to whoever takes the customer.
        m_ledgers = withAppended(m_ledgers, *record);
        // m_cart is a QPointer, so a cart that is already gone is skipped.
        if (m_cart)
            m_cart->setSelectedCustomer(name);
        emit customerAdded(name, m_ledgers);
        // The dialog closes before the success message is shown.
        done(true);
        TransientMessages::instance().clearAll();
        TransientMessages::instance().showSuccess(PosCustomers::addedMessage(name));
    });
}

void QuickCustomerDialog::keyPressEvent(QKeyEvent* event)
{
    // The base handler is skipped, so no key reaches PosOverlay while saving.
    if (m_saving) {
        event->accept();
        return;
    }
    PosOverlay::keyPressEvent(event);
}

void QuickCustomerDialog::mousePressEvent(QMouseEvent* event)
{
    // Presses are swallowed while saving, so the overlay cannot be dismissed by a click.
    if (m_saving) {
        event->accept();
        return;
    }
    PosOverlay::mousePressEvent(event);
}

void QuickCustomerDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_saving) {
        event->accept();
        return;
    }
    PosOverlay::mouseReleaseEvent(event);
}

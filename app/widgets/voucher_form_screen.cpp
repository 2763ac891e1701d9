/*
 * The base widget that the voucher forms build on. Its build methods create the page, the party
 * picker, the number field, the branch and terms drop-downs and the add-row button, each storing
 * its widget in a member. The constructor only stores state, so a form must call the build methods
 * it needs before setFormArguments, retranslateForm or renderAll, since those use those members
 * without a null check. Rows, totals and colours come from the pure virtual render and colour
 * methods that each form supplies. A branch choice runs through _chooseBranch and then renders the
 * totals again.
 */
#include "widgets/voucher_form_screen.h"

#include "theme/app_theme.h"
#include "vouchers/party_ledger.h"
#include "widgets/chrome_kit.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"
#include "widgets/wheel_guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

VoucherFormScreen::VoucherFormScreen(const char* objectName, const QString& terms, const QString& branchId,
                                     VoucherFormArguments arguments, QWidget* parent)
    : QWidget(parent), m_args(std::move(arguments)), m_selectedTerms(terms), m_selectedBranchId(branchId)
{
    setObjectName(QLatin1String(objectName));
    // install returns at once when a guard already exists, so each form can call it safely.
    WheelGuard::install();
}

void VoucherFormScreen::setFormArguments(VoucherFormArguments arguments)
{
    m_args = std::move(arguments);
    // The picker gets the new contacts before the rows are drawn again; the typed text and the
    // chosen party stay as they were.
    m_party->setContacts(m_args.ledgers);
    renderBranches();
    renderRows();
}

QVBoxLayout* VoucherFormScreen::buildPage(const char* scrollName, const char* pageName, int spacing,
                                          FormTexts::Text title, FormTexts::Text closeTip)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QLatin1String(scrollName));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    page->setProperty("themeRole", "page");
    m_scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setSpacing(spacing);

    // 1. Title and close icon (which stays usable while saving).
    auto* titleRow = new QHBoxLayout;
    m_title = m_texts.label(new QLabel, std::move(title));
    m_title->setObjectName(QStringLiteral("formTitle"));
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setText(QStringLiteral("\u2715"));
    m_texts.toolTip(m_close, std::move(closeTip));
    m_close->setAutoRaise(true);
    // The lambda calls m_args.cancelled without looking at m_isSaving.
    connect(m_close, &QToolButton::clicked, this, [this] { m_args.cancelled(); });
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_close);
    column->addLayout(titleRow);

    // 2. Error box.
    m_errorBox = new FormErrorBox;
    column->addWidget(m_errorBox);
    return column;
}

void VoucherFormScreen::buildPartyPicker(const QString& partyLabel, const char* objectName,
                                         std::function<void(const QString&, const Json&)> onChosen)
{
    m_party = new SearchableContactDropdown(m_partyName, m_args.ledgers, partyLabel,
                                            [onChosen = std::move(onChosen)](const ContactSelection& c) { onChosen(c.name, c.id); });
    m_party->setObjectName(QLatin1String(objectName));
}

qint64 VoucherFormScreen::partyPostingLedger(qint64 controlLedger) const
{
    // With no ledger list there is nothing to look the party up in, so the control ledger is used
    // as it stands.
    if (!m_args.ledgers)
        return controlLedger;
    return PartyLedger::postingLedgerFor(*m_args.ledgers, m_partyId, m_partyName, controlLedger);
}

void VoucherFormScreen::buildNumberField(const char* fieldName, const char* errorName, FormTexts::Text required)
{
    m_number = new QLineEdit;
    m_number->setObjectName(QLatin1String(fieldName));
    m_numberError = m_texts.label(new QLabel, std::move(required));
    m_numberError->setObjectName(QLatin1String(errorName));
    m_numberError->hide();
    // textEdited fires only on the user's typing, not on setText, so filling the field from code
    // leaves a shown error as it is.
    connect(m_number, &QLineEdit::textEdited, this, [this] {
        // The line is hidden only once the text is non-empty again; deleting back to empty keeps
        // it shown.
        if (m_numberError->isVisible() && !m_number->text().isEmpty()) {
            m_numberError->hide();
            FormKit::markError(m_number, false);
        }
    });
}

void VoucherFormScreen::buildBranchCombo()
{
    m_branch = new BranchCombo([this](const QString& id) { _chooseBranch(id); });
}

void VoucherFormScreen::buildTermsCombo(const QStringList& terms, std::function<QString(const QVariant& value)> textOf,
                                        std::function<void(const QString&)> onChosen)
{
    m_terms = new QComboBox;
    m_terms->setObjectName(QStringLiteral("termsCombo"));
    for (const QString& t : terms)
        m_terms->addItem(QString(), t);
    m_texts.entries(m_terms, std::move(textOf));
    // findData returns -1 when m_selectedTerms is not among the values, so the drop-down then
    // shows no entry.
    m_terms->setCurrentIndex(m_terms->findData(m_selectedTerms));
    connect(m_terms, &QComboBox::activated, this,
            [this, onChosen = std::move(onChosen)](int i) { onChosen(m_terms->itemData(i).toString()); });
    FormKit::openTall(m_terms);
}

void VoucherFormScreen::buildAddRow(FormTexts::Text text, const char* variant)
{
    m_addRow = new QPushButton;
    m_texts.button(m_addRow, std::move(text));
    m_addRow->setObjectName(QStringLiteral("addRowButton"));
    m_addRow->setProperty("variant", variant);
}

bool VoucherFormScreen::refuseEmptyNumber()
{
    // Blanks pass (the document is saved with its number trimmed).
    const bool missing = m_number->text().isEmpty();
    m_numberError->setVisible(missing);
    FormKit::markError(m_number, missing);
    // The view scrolls only on a refusal; a valid number leaves the scroll position alone.
    if (missing)
        FormKit::bringIntoView(m_scroll, m_number);
    return missing;
}

void VoucherFormScreen::setTerms(const QString& terms, std::initializer_list<int> netDays)
{
    m_selectedTerms = terms;
    m_terms->setCurrentIndex(m_terms->findData(terms));
    // The due date is worked out from m_date, so m_date must already hold the document date when
    // this runs.
    m_dueDate = voucherDueDate(m_date, terms, netDays);
}

void VoucherFormScreen::retranslateForm()
{
    m_texts.retranslate();
    // The kept name is set before refreshView, so the redrawn picker shows the current party in
    // the new language.
    m_party->setSelectedName(m_partyName);
    m_party->refreshView();
    m_rowTable->retranslate();
}

void VoucherFormScreen::showRowItem(QWidget* row, std::optional<qint64> itemId)
{
    // A null row, or a row with no child named "rowItem", is skipped without error.
    if (row)
        if (auto* picker = row->findChild<SearchableItemDropdown*>(QStringLiteral("rowItem")))
            picker->setSelectedItemId(itemId);
}

void VoucherFormScreen::_chooseBranch(const QString& id)
{
    m_selectedBranchId = id;
    // select keeps the drop-down in step when the choice comes from code rather than from the
    // drop-down.
    m_branch->select(id);
    // The document's currency follows its branch, and so do the totals' captions.
    renderTotals();
}

void VoucherFormScreen::renderAll()
{
    // The branches are drawn before the totals, in the same order _chooseBranch keeps, because the
    // totals' captions depend on the branch.
    renderBranches();
    renderRows();
    renderTotals();
    renderError();
    applyColours();
}

void VoucherFormScreen::renderError() { m_errorBox->setMessage(m_errorMessage); }

// m_args.branches is dereferenced here, so it must point to a list whenever branches are drawn.
void VoucherFormScreen::renderBranches() { m_branch->setBranches(*m_args.branches, m_selectedBranchId); }

void VoucherFormScreen::applyFormColours()
{
    const QColor danger = QColor::fromRgba(AppThemePalette::kDanger);
    m_errorBox->applyColours();
    // The style sheet is rebuilt from the palette on each call, so running applyColours again
    // picks up a changed danger colour.
    m_numberError->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(cssRgba(danger)));
}

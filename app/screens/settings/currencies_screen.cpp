/*
 * Lists a workspace's currencies and lets the user add or edit one through a modal dialog.
 * CurrencyRules checks a draft and turns it into the save request. CurrencyDialog collects a draft
 * and hands it to its save callback only after those checks pass. CurrenciesScreen copies the
 * currency list out of the workspace in setArguments, builds one row per currency and opens the
 * dialog from the add buttons or a row's edit button. The dialog's callback leads to
 * _saveCurrency, which shows the spinner, sends the request through CurrenciesService::save and
 * runs the caller's onRefresh on success. When the workspace has vouchers, the dialog refuses to
 * make any other currency the base.
 */
#include "utils/async.h"
#include "screens/settings/currencies_screen.h"

#include "services/api_client.h"
#include "services/currencies_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"
#include "widgets/voucher_form_kit.h"
#include "widgets/widget_lifetime.h"

#include <QCheckBox>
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

QColor successColour() { return MessageColors::success(); }

using JsonUtil::isSuccess;

using FormKit::labelled;

} // namespace

// ---------------------------------------------------------------------------------------------
// Rules

CurrencyDraft CurrencyDraft::forRecord(const Currency* record)
{
    // A null record is used for adding, and the default draft is returned as it is.
    CurrencyDraft d;
    if (!record)
        return d;
    d.id = record->id;
    d.code = record->code;
    d.name = record->name;
    // A record without a symbol and one with an empty symbol both give empty text here. The list
    // row shows these two cases differently.
    d.symbol = record->symbol.value_or(QString());
    // The rate keeps the record's own field text rather than a reformatted number, so the dialog
    // shows it as stored.
    d.rateText = record->rateFieldText;
    d.isBase = record->isBase;
    return d;
}

std::optional<double> CurrencyRules::parseRate(const QString& text)
{
    // A blank rate counts as 1.0, so a blank rate passes check() and is sent as 1.
    if (text.trimmed().isEmpty())
        return 1.0;
    const auto value = NumberUtil::parse(text);
    // Rejects text that does not parse, and also zero and negative values. The negated comparison
    // also rejects NaN. For example "0" gives nullopt and "3.6725" gives 3.6725.
    if (!value || !(*value > 0.0))
        return std::nullopt;
    return value;
}

CurrencyRules::DraftProblem CurrencyRules::check(const CurrencyDraft& draft)
{
    // Blank here includes whitespace only. A blank code or name is reported before the rate is
    // looked at, so a draft with both faults reports Blank.
    if (draft.code.trimmed().isEmpty() || draft.name.trimmed().isEmpty())
        return DraftProblem::Blank;
    if (!parseRate(draft.rateText))
        return DraftProblem::BadRate;
    return DraftProblem::None;
}

Json CurrencyRules::buildRequest(const Json& user, const CurrencyDraft& draft)
{
    Json body = Json::object();
    // The user's dataid is sent when present, otherwise an empty string.
    body["dataid"] = JsonUtil::has(user, "dataid") ? user["dataid"] : Json("");
    body["id"] = draft.id;
    // The code is trimmed and upper-cased, so " usd " is sent as "USD".
    body["code"] = JsonUtil::str(draft.code.trimmed().toUpper());
    body["name"] = JsonUtil::str(draft.name.trimmed());
    body["symbol"] = JsonUtil::str(draft.symbol.trimmed());
    // After check() passes, parseRate always has a value. The fallback only matters for a draft
    // that was never checked.
    body["exchange_rate"] = parseRate(draft.rateText).value_or(1.0);
    body["is_base"] = draft.isBase ? 1 : 0;
    return body;
}

// ---------------------------------------------------------------------------------------------
// Dialog

CurrencyDialog::CurrencyDialog(const Currency* record, std::function<void(const CurrencyDraft&)> onSave, QWidget* parent)
    : QDialog(parent), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("currencyDialog"));
    setModal(true);
    // The id and the base flag the dialog opened with are kept. draft() carries the id back, and
    // _save uses the flag to tell a currency that is already base from one being made base.
    const CurrencyDraft d = CurrencyDraft::forRecord(record);
    m_id = d.id;
    m_wasBase = d.isBase;
    const QString title = record ? tr("Edit Currency %1").arg(AppLocale::leftToRight(d.code)) : tr("Add New Currency");
    setWindowTitle(title);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 18);
    root->setSpacing(14);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("currencyDialogTitle"));
    heading->setFont(chromeFont(18, QFont::Bold, true));
    heading->setTextFormat(Qt::PlainText);
    alignLeading(heading); // on the reading side in Arabic, like the captions under it
    root->addWidget(heading);

    m_code = new QLineEdit(d.code);
    m_code->setObjectName(QStringLiteral("currencyCodeField"));
    m_code->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    m_name = new QLineEdit(d.name);
    m_name->setObjectName(QStringLiteral("currencyNameField"));
    m_symbol = new QLineEdit(d.symbol);
    m_symbol->setObjectName(QStringLiteral("currencySymbolField"));
    m_rate = new QLineEdit(d.rateText);
    m_rate->setObjectName(QStringLiteral("currencyRateField"));
    m_rate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    root->addWidget(labelled(tr("Currency Code (e.g. AED, USD, EUR)"), m_code));
    root->addWidget(labelled(tr("Currency Name (e.g. UAE Dirham)"), m_name));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(labelled(tr("Symbol (e.g. AED, $, €)"), m_symbol), 1);
    row->addWidget(labelled(tr("Exchange Rate"), m_rate), 1);
    root->addLayout(row);
    m_base = new QCheckBox(tr("Set as Base Currency"));
    m_base->setObjectName(QStringLiteral("currencyBaseBox"));
    m_base->setChecked(d.isBase);
    StyleKit::outlineCheckBox(m_base, AppTheme::surface());
    // Ticking the box runs setBaseTicked, which resets the rate to 1.0. Unticking leaves the rate
    // text alone.
    connect(m_base, &QCheckBox::toggled, this, &CurrencyDialog::setBaseTicked);
    root->addWidget(m_base);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("currencyError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 600; }")
                               .arg(cssRgba(StyleKit::legibleOn(MessageColors::danger(), AppTheme::surface()))));
    // The error stays hidden until _save finds a problem. errorText() reports nothing while it is
    // hidden.
    m_error->hide();
    root->addWidget(m_error);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("currencyCancelButton"));
    cancel->setProperty("variant", "text");
    // With auto-default off on both buttons, pressing Enter in a field presses neither, so only a
    // click saves or cancels.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QPushButton(tr("Save Currency"));
    save->setObjectName(QStringLiteral("currencySaveButton"));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CurrencyDialog::_save);
    actions->addWidget(cancel);
    actions->addWidget(save);
    root->addLayout(actions);
    // The width is fixed. Only the height grows, through adjustSize() when an error is shown.
    setFixedWidth(448);
}

CurrencyDraft CurrencyDialog::draft() const
{
    CurrencyDraft d;
    d.id = m_id;
    d.code = m_code->text();
    d.name = m_name->text();
    d.symbol = m_symbol->text();
    d.rateText = m_rate->text();
    d.isBase = m_base->isChecked();
    return d;
}

// Empty whenever the label is hidden, even if it still holds an earlier message.
QString CurrencyDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void CurrencyDialog::setBaseTicked(bool ticked)
{
    // When called with the state the box already has, as it is through toggled, the rate is set to
    // 1.0 if ticked. A call with a different state only changes the box, and the toggled signal
    // brings the call back here to set the rate.
    if (m_base->isChecked() != ticked)
        m_base->setChecked(ticked); // comes back here through toggled
    else if (ticked)
        m_rate->setText(QStringLiteral("1.0"));
}

void CurrencyDialog::_save()
{
    const CurrencyDraft d = draft();
    switch (CurrencyRules::check(d)) {
    // A blank code or name shows no message. The dialog simply stays open.
    case CurrencyRules::DraftProblem::Blank:
        return;
    case CurrencyRules::DraftProblem::BadRate:
        m_error->setText(tr("Enter the exchange rate as a number above 0 (for example 3.6725)."));
        m_error->show();
        adjustSize(); // taller by the wrapped message: the fields keep their height
        m_rate->setFocus();
        return;
    case CurrencyRules::DraftProblem::None:
        break;
    }
    // The lock only blocks turning a non-base currency into the base. Editing the current base
    // currency, or unticking it, is not stopped here. Without lockBase() the check does nothing.
    if (!m_lockedBase.isEmpty() && d.isBase && !m_wasBase) {
        const QString base = AppLocale::leftToRight(m_lockedBase);
        m_error->setText(tr("The base currency stays %1: this workspace has posted documents, whose amounts are kept in %1.")
                             .arg(base));
        m_error->show();
        // The wrapped lines at the dialog's width, so none is cut under the buttons.
        m_error->setMinimumHeight(m_error->heightForWidth(width() - layout()->contentsMargins().left()
                                                          - layout()->contentsMargins().right()));
        adjustSize();
        return;
    }
    // The callback is copied to a local before accept(), so the call that follows does not read a
    // member of the closing dialog.
    const auto onSave = m_onSave;
    accept();
    if (onSave)
        onSave(d);
}

// ---------------------------------------------------------------------------------------------
// Screen

CurrenciesScreen::CurrenciesScreen(const Json& user, const Workspace& workspace, Callback onRefresh, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("currenciesScreen"));
    // build() must come first: setArguments renders into the stack and the rows layout that it
    // creates.
    build();
    setArguments(user, workspace, std::move(onRefresh));
    applyColours();
}

void CurrenciesScreen::setArguments(const Json& user, const Workspace& workspace, Callback onRefresh)
{
    m_user = user;
    // A missing list becomes an empty one, so renderList and renderState can always dereference
    // m_currencies.
    m_currencies = workspace.currencies ? workspace.currencies : makeSharedRecords<Currency>();
    // True only when the workspace has a voucher list that is not empty. This decides whether new
    // dialogs get lockBase().
    m_hasDocuments = workspace.vouchers && !workspace.vouchers->empty();
    m_baseCurrency = workspace.baseCurrency;
    m_onRefresh = std::move(onRefresh);
    renderList();
    renderState();
}

void CurrenciesScreen::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(16);

    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(tr("Currencies & Exchange Rates"));
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_subtitle = new QLabel(tr("Manage active transaction currencies, symbols, and dynamic exchange rates."));
    m_subtitle->setObjectName(QStringLiteral("screenSubtitle"));
    m_subtitle->setFont(chromeFont(12));
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    head->addLayout(texts, 1);
    m_add = new QPushButton(tr("+ Add Currency"));
    m_add->setObjectName(QStringLiteral("addCurrencyButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { _showCurrencyDialog(); });
    head->addWidget(m_add, 0, Qt::AlignVCenter);
    root->addLayout(head);

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("currenciesBody"));
    // 0: spinner
    auto* spinnerPage = new QWidget;
    auto* sl = new QVBoxLayout(spinnerPage);
    m_spinner = new Spinner(32, spinnerPage);
    m_spinner->setObjectName(QStringLiteral("currenciesSpinner"));
    sl->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerPage);
    // 1: empty state
    m_emptyPage = new QWidget;
    auto* el = new QVBoxLayout(m_emptyPage);
    el->addStretch(1);
    m_emptyIcon = new QLabel;
    m_emptyIcon->setObjectName(QStringLiteral("emptyIcon"));
    el->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    m_emptyText = new QLabel(tr("No currencies registered yet."));
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    el->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    m_emptyAdd = new QPushButton(tr("Add Currency"));
    m_emptyAdd->setObjectName(QStringLiteral("emptyAddCurrencyButton"));
    m_emptyAdd->setProperty("variant", "outlined");
    connect(m_emptyAdd, &QPushButton::clicked, this, [this] { _showCurrencyDialog(); });
    el->addWidget(m_emptyAdd, 0, Qt::AlignHCenter);
    el->addStretch(1);
    m_stack->addWidget(m_emptyPage);
    // 2: the list
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("currenciesCard"));
    m_card = card;
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("currenciesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("currenciesRows"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // This stretch stays the last item. Rows and dividers are inserted before it, and renderList
    // removes everything except it.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    cl->addWidget(scroll);
    m_stack->addWidget(card);
    root->addWidget(m_stack, 1);
}

void CurrenciesScreen::renderState()
{
    // Loading takes priority, so the spinner shows during a save even when the list is empty. The
    // list page is used only when there is at least one currency.
    m_stack->setCurrentIndex(m_isLoading ? 0 : m_currencies->empty() ? 1 : 2);
}

void CurrenciesScreen::renderList()
{
    // Takes items from the front until only the trailing stretch is left, so each render starts
    // with no rows.
    while (m_rowsLayout->count() > 1) {
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        discard(item->widget());
        delete item;
    }
    const QColor primaryText = primaryTextColor();
    const QColor green = successColour();
    int index = 0;
    for (const Currency& record : *m_currencies) {
        // A divider goes before every row except the first. Three currencies give three rows and
        // two dividers, then the stretch.
        if (index > 0) {
            auto* divider = new QFrame;
            divider->setProperty("themeRole", "divider");
            divider->setFixedHeight(1);
            m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, divider);
        }
        const bool base = record.isBase;
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("currencyRow"));
        row->setProperty("rowIndex", index);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(16, 10, 12, 10);
        l->setSpacing(14);
        // Leading circle: the symbol when the record has one (even an empty one), else the code.
        auto* circle = new QLabel(record.symbol ? *record.symbol : record.code);
        circle->setObjectName(QStringLiteral("currencyCircle"));
        circle->setTextFormat(Qt::PlainText);
        circle->setAlignment(Qt::AlignCenter);
        circle->setFixedSize(40, 40);
        circle->setFont(chromeFont(13, QFont::Bold));
        const QColor tone = base ? green : primaryText;
        // The tint laid over the card as the eye sees it, and the shade of the tone that reads on it.
        const QColor circleFill = StyleKit::over(tone, base ? 0.15 : 0.10, AppTheme::surface());
        circle->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 20px; }")
                                  .arg(StyleKit::css(StyleKit::legibleOn(tone, circleFill)), StyleKit::css(circleFill)));
        l->addWidget(circle);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        auto* title = new QLabel(record.code + QStringLiteral(" - ") + record.name);
        title->setObjectName(QStringLiteral("currencyTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setFont(chromeFont(14, QFont::Bold));
        title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textPrimary())));
        alignLeading(title);
        titleRow->addWidget(title);
        if (base) {
            auto* chip = new QLabel(tr("BASE CURRENCY"));
            chip->setObjectName(QStringLiteral("baseChip"));
            chip->setFont(chromeFont(9, QFont::Bold));
            const QColor chipFill = StyleKit::over(green, 0.15, AppTheme::surface());
            chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 6px; }")
                                    .arg(StyleKit::css(StyleKit::legibleOn(green, chipFill)), StyleKit::css(chipFill)));
            titleRow->addWidget(chip);
        }
        titleRow->addStretch(1);
        texts->addLayout(titleRow);
        auto* subtitle = new QLabel(tr("Exchange Rate: %1 (Relative to Base)").arg(AppLocale::leftToRight(record.rateText)));
        subtitle->setObjectName(QStringLiteral("currencySubtitle"));
        subtitle->setTextFormat(Qt::PlainText);
        subtitle->setFont(chromeFont(12));
        subtitle->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textSecondary())));
        alignLeading(subtitle);
        texts->addWidget(subtitle);
        l->addLayout(texts, 1);

        auto* edit = new QToolButton;
        edit->setObjectName(QStringLiteral("editCurrencyButton"));
        edit->setText(QStringLiteral("\u270E"));
        edit->setToolTip(tr("Edit"));
        edit->setAutoRaise(true);
        edit->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 16px; }").arg(cssRgba(AppTheme::accent())));
        // The row captures its position, not a pointer. The bounds check at click time stops a
        // stale row from indexing past a list that has since become shorter.
        const size_t position = size_t(index);
        connect(edit, &QToolButton::clicked, this, [this, position] {
            if (position < m_currencies->size())
                _showCurrencyDialog(&(*m_currencies)[position]);
        });
        l->addWidget(edit);
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
        ++index;
    }
}

CurrencyDialog* CurrenciesScreen::_showCurrencyDialog(const Currency* currency)
{
    // Only one dialog is open at a time: a previous one is closed before the new one is made.
    if (m_dialog)
        m_dialog->close();
    // The save callback holds a guarded pointer, so a dialog that outlives the screen calls
    // nothing.
    QPointer<CurrenciesScreen> self(this);
    auto* dialog = new CurrencyDialog(currency, [self](const CurrencyDraft& d) {
        if (self)
            self->_saveCurrency(d);
    }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lock uses the workspace's base currency, and only when documents exist.
    if (m_hasDocuments)
        dialog->lockBase(m_baseCurrency);
    m_dialog = dialog;
    // open() shows the dialog modally and returns at once, so the caller gets the dialog while it
    // is showing.
    dialog->open();
    return dialog;
}

void CurrenciesScreen::_saveCurrency(const CurrencyDraft& draft)
{
    // The draft is checked again so that a direct call with an invalid draft sends nothing and
    // leaves the spinner off.
    if (CurrencyRules::check(draft) != CurrencyRules::DraftProblem::None)
        return;
    m_isLoading = true;
    renderState();
    // onRefresh is captured by value, so it still runs after a successful save even if the screen
    // is gone. The guarded pointer only protects the reset of the loading state. A failed reply
    // shows the service's error, falling back to a generic message.
    const Callback onRefresh = m_onRefresh;
    QPointer<CurrenciesScreen> self(this);
    afterAll(CurrenciesService::save(CurrencyRules::buildRequest(m_user, draft)),
             [self, onRefresh](const Json& reply) {
                 if (isSuccess(reply)) {
                     if (onRefresh)
                         onRefresh();
                 } else {
                     TransientMessages::instance().showError(ApiClient::replyError(reply, tr("Saving the currency failed.")));
                 }
                 if (self) {
                     self->m_isLoading = false;
                     self->renderState();
                 }
             });
}

void CurrenciesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The breakpoint is the window's width, not this screen's. At 700 pixels or more the title is
    // 30 point, otherwise 18. The font is only set when it changes.
    const bool wide = window()->width() >= 700;
    const QFont f = wide ? chromeFont(30, QFont::Bold, true) : chromeFont(18, QFont::Bold, true);
    if (m_title->font() != f)
        m_title->setFont(f);
}

void CurrenciesScreen::applyColours()
{
    const auto hex = [](const QColor& c) { return c.name(QColor::HexArgb); };
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textPrimary())));
    m_subtitle->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textSecondary())));
    alignLeading(m_title);
    alignLeading(m_subtitle);
    m_card->setStyleSheet(QStringLiteral("QFrame#currenciesCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                         "QScrollArea#currenciesScroll, QWidget#currenciesRows { background: transparent; }")
                              .arg(hex(AppTheme::surface()), hex(AppTheme::border())));
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(hex(AppTheme::accent())));
    m_emptyText->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textMuted())));
    Glyphs::setOn(m_emptyIcon, QStringLiteral("currency_exchange"), AppTheme::textMuted(), 48);
    m_spinner->setColor(AppTheme::accent());
    // This uses the same 700-pixel breakpoint as resizeEvent, so the title starts at the right
    // size before any resize.
    const bool wide = !window() || window()->width() >= 700;
    m_title->setFont(wide ? chromeFont(30, QFont::Bold, true) : chromeFont(18, QFont::Bold, true));
}

void CurrenciesScreen::refreshView()
{
    // The screen outlives a language switch: its texts are read again.
    m_title->setText(tr("Currencies & Exchange Rates"));
    m_subtitle->setText(tr("Manage active transaction currencies, symbols, and dynamic exchange rates."));
    m_add->setText(tr("+ Add Currency"));
    m_emptyText->setText(tr("No currencies registered yet."));
    m_emptyAdd->setText(tr("Add Currency"));
    applyColours();
    renderList();
}

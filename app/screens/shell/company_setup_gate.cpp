/*
 * A setup form for a signed-in user: it collects a company name, jurisdiction, address, tax number
 * and passcode, sends them to the server, and passes the reply's user object to the completion
 * callback. The constructor builds a scrolled, centred column holding a brand row and a card.
 * `refreshView` sets every text and style and can be run again. `submit` validates the form before
 * `_handleSetup` sends it, and `m_busy` and `m_errorText` reach the screen only through
 * `applyState`. `_handleSetup` and `logout` share `m_requestGeneration`: each log-out raises it,
 * so a reply to an earlier request is dropped.
 */
#include "utils/async.h"
#include "screens/shell/company_setup_gate.h"

#include "services/account_service.h"
#include "services/server_answers.h"

#include "services/api_client.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/busy_button.h"
#include "widgets/gate_style.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace GateStyle;

namespace {
// Built from an ARGB value and used for the error box's border and text, the field errors and the
// log-out button.
const QColor kDanger(0xFFD93025u);
// Caps the form's width. The zero-stretch spacers in the centring row then take the rest of a wide
// window.
constexpr int kColumnMaxWidth = 500;
} // namespace

// Each pair is the value sent to the server and a label marked with QT_TR_NOOP, so it is stored
// untranslated and run through `tr` where it is shown. `refreshView` relabels the combo by index,
// so this order must match the order the items were added in.
const QList<QPair<QString, QString>>& CompanySetupGate::jurisdictions()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("UAE"), QString::fromUtf8(QT_TR_NOOP("United Arab Emirates (5% VAT)"))},
        {QStringLiteral("India"), QString::fromUtf8(QT_TR_NOOP("India (CGST + SGST 18%)"))},
        {QStringLiteral("Oman"), QString::fromUtf8(QT_TR_NOOP("Oman (5% VAT - 3 Decimals)"))},
        {QStringLiteral("US"), QString::fromUtf8(QT_TR_NOOP("United States (10% Sales Tax)"))},
    };
    return list;
}

QString CompanySetupGate::shownReply(const QString& serverText) { return ServerAnswers::shown(serverText); }

CompanySetupGate::CompanySetupGate(ApiUrlController* apiUrlController, qint64 userId, std::optional<QString> companyName,
                                   std::function<void(const Json& user)> onSetupComplete, std::function<void()> onLogout,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("companySetupGate"));
    // Without this attribute a plain QWidget subclass does not paint the style-sheet background
    // that `refreshView` sets on `#companySetupGate`.
    setAttribute(Qt::WA_StyledBackground, true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("setupScroll"));
    // A resizable widget follows the viewport's width. With the horizontal bar off, a narrow
    // window squeezes the column instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #setupContent { background:transparent; }"));
    root->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("setupContent"));
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one after the centring row split spare height, so the form sits
    // vertically centred until it is taller than the view and scrolls.
    outer->addStretch(1);
    auto* column = new QWidget(content);
    column->setObjectName(QStringLiteral("setupColumn"));
    column->setMaximumWidth(kColumnMaxWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(20);
    // The column has stretch 1 but stops at `kColumnMaxWidth`. Width beyond that goes to the two
    // spacers equally, which centres it.
    auto* centre = new QHBoxLayout;
    centre->addStretch(0);
    centre->addWidget(column, 1);
    centre->addStretch(0);
    outer->addLayout(centre);
    outer->addStretch(1);
    scroll->setWidget(content);

    // Brand row
    auto* brand = new QHBoxLayout;
    brand->setSpacing(12);
    m_brandTile = new QFrame(column);
    m_brandTile->setObjectName(QStringLiteral("setupBrandTile"));
    m_brandTile->setFixedSize(44, 44);
    auto* tileLayout = new QVBoxLayout(m_brandTile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_brandGlyph = new QLabel(QStringLiteral("\u25A6"), m_brandTile);
    m_brandGlyph->setAlignment(Qt::AlignCenter);
    tileLayout->addWidget(m_brandGlyph);
    brand->addWidget(m_brandTile);
    auto* brandTexts = new QVBoxLayout;
    brandTexts->setSpacing(1);
    m_brandName = new QLabel(QStringLiteral("Kestrova"), column);
    m_brandName->setObjectName(QStringLiteral("setupBrandName"));
    m_brandFlow = new QLabel(column);
    m_brandFlow->setObjectName(QStringLiteral("setupBrandFlow"));
    brandTexts->addWidget(m_brandName);
    brandTexts->addWidget(m_brandFlow);
    brand->addLayout(brandTexts, 1);
    col->addLayout(brand);

    // Card with the form
    m_card = new QFrame(column);
    m_card->setObjectName(QStringLiteral("setupCard"));
    auto* form = new QVBoxLayout(m_card);
    form->setContentsMargins(32, 32, 32, 32);
    form->setSpacing(12);
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("setupTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_subtitle = new QLabel(m_card);
    m_subtitle->setObjectName(QStringLiteral("setupSubtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    form->addWidget(m_title);
    form->addWidget(m_subtitle);

    m_errorBox = new QFrame(m_card);
    m_errorBox->setObjectName(QStringLiteral("setupErrorBox"));
    auto* errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(12, 10, 12, 10);
    m_errorLabel = new QLabel(m_errorBox);
    m_errorLabel->setObjectName(QStringLiteral("setupErrorText"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorRow->addWidget(m_errorLabel);
    m_errorBox->hide();
    form->addWidget(m_errorBox);

    // Builds the caption above a field. `addError` builds the red line below one, hidden until
    // `validateForm` fills it.
    auto addLabel = [this, form](const QString& name) {
        auto* l = new QLabel(m_card);
        l->setObjectName(name);
        form->addWidget(l);
        return l;
    };
    auto addError = [this, form](const QString& name) {
        auto* l = new QLabel(m_card);
        l->setObjectName(name);
        l->hide();
        form->addWidget(l);
        return l;
    };

    m_companyLabel = addLabel(QStringLiteral("setupCompanyFieldLabel"));
    m_company = new QLineEdit(m_card);
    m_company->setObjectName(QStringLiteral("setupCompanyField"));
    form->addWidget(m_company);
    m_companyError = addError(QStringLiteral("setupCompanyFieldError"));

    m_countryLabel = addLabel(QStringLiteral("setupCountryLabel"));
    m_countryCombo = new QComboBox(m_card);
    m_countryCombo->setObjectName(QStringLiteral("setupCountryCombo"));
    for (const auto& [value, label] : jurisdictions())
        m_countryCombo->addItem(tr(label.toUtf8().constData()), value);
    m_countryCombo->setCurrentIndex(0);
    // Keeps `m_country` equal to the chosen item's value on each change. An index of -1, which an
    // emptied combo reports, is ignored.
    connect(m_countryCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_country = m_countryCombo->itemData(index).toString();
    });
    form->addWidget(m_countryCombo);

    m_addressLabel = addLabel(QStringLiteral("setupAddressLabel"));
    m_address = new QPlainTextEdit(m_card);
    m_address->setObjectName(QStringLiteral("setupAddressField"));
    m_address->setTabChangesFocus(true);
    const int line = QFontMetrics(m_address->font()).lineSpacing();
    // Two text lines plus 24 px for the frame and document margins.
    m_address->setFixedHeight(2 * line + 24);
    form->addWidget(m_address);

    m_vatLabel = addLabel(QStringLiteral("setupVatLabel"));
    m_vat = new QLineEdit(m_card);
    m_vat->setObjectName(QStringLiteral("setupVatField"));
    form->addWidget(m_vat);

    m_passcodeLabel = addLabel(QStringLiteral("setupPasscodeFieldLabel"));
    m_passcode = new QLineEdit(m_card);
    m_passcode->setObjectName(QStringLiteral("setupPasscodeField"));
    m_passcode->setEchoMode(QLineEdit::Password);
    // These hints only steer on-screen keyboards. Any character can still be typed.
    m_passcode->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText);
    form->addWidget(m_passcode);
    m_passcodeError = addError(QStringLiteral("setupPasscodeFieldError"));

    form->addSpacing(6);
    m_submitButton = new BusyButton(QString(), m_card);
    m_submitButton->setObjectName(QStringLiteral("setupSubmitButton"));
    m_submitButton->setMinimumHeight(44);
    m_submitButton->setSpinnerColor(Qt::white);
    m_submitButton->setAutoDefault(false);
    connect(m_submitButton, &QPushButton::clicked, this, &CompanySetupGate::submit);
    form->addWidget(m_submitButton);

    m_logoutButton = new QPushButton(m_card);
    m_logoutButton->setObjectName(QStringLiteral("setupLogoutButton"));
    m_logoutButton->setProperty("variant", QStringLiteral("text"));
    m_logoutButton->setAutoDefault(false);
    m_logoutButton->setCursor(Qt::PointingHandCursor);
    connect(m_logoutButton, &QPushButton::clicked, this, &CompanySetupGate::logout);
    form->addWidget(m_logoutButton, 0, Qt::AlignHCenter);
    col->addWidget(m_card);

    // The company name is passed as nullopt because `setArguments` ignores that argument; the
    // prefill below handles it.
    setArguments(apiUrlController, userId, std::nullopt, std::move(onSetupComplete), std::move(onLogout));
    // The company's name as the server knows it prefills the field when the gate first shows.
    if (companyName && !companyName->isEmpty())
        m_company->setText(*companyName);
    refreshView();
}

void CompanySetupGate::setArguments(ApiUrlController* apiUrlController, qint64 userId, std::optional<QString>,
                                    std::function<void(const Json& user)> onSetupComplete, std::function<void()> onLogout)
{
    m_apiUrlController = apiUrlController;
    m_userId = userId;
    m_onSetupComplete = std::move(onSetupComplete);
    m_onLogout = std::move(onLogout);
}

// Both fields are checked every time, even after a failure, so both errors can show at once.
// Example: empty name and empty passcode show two "Required" lines and return false.
bool CompanySetupGate::validateForm()
{
    // "Required" reads the text as typed: blanks alone pass and are sent as an empty text.
    auto check = [](QLineEdit* edit, QLabel* error) {
        const bool failed = edit->text().isEmpty();
        error->setText(failed ? tr("Required") : QString());
        error->setVisible(failed);
        edit->setProperty("error", failed);
        // Re-polishing makes style rules that select on the changed "error" property apply again.
        repolish(edit);
        return !failed;
    };
    const bool companyOk = check(m_company, m_companyError);
    const bool passcodeOk = check(m_passcode, m_passcodeError);
    return companyOk && passcodeOk;
}

void CompanySetupGate::submit()
{
    // While a request runs, further clicks are ignored.
    if (m_busy)
        return;
    if (!validateForm())
        return;
    _handleSetup();
}

void CompanySetupGate::_handleSetup()
{
    // The old error is cleared and the spinner started before the request goes out.
    m_errorText.reset();
    m_busy = true;
    applyState();

    // Without a URL controller the base URL is set to an empty string.
    ApiClient::setBaseUrl(m_apiUrlController ? m_apiUrlController->text().trimmed() : QString());
    // Every field is trimmed before sending, the passcode included.
    QFuture<Json> sent = AccountService::setupCompany(m_userId, m_company->text().trimmed(), m_country,
        m_address->toPlainText().trimmed(), m_vat->text().trimmed(), m_passcode->text().trimmed());

    // Signed out meanwhile (the gate closed, or "LOG OUT" was pressed): the late reply changes
    // nothing. The continuation checks the gate itself, since Qt 6.4 asserts when a context
    // object dies before its future finishes.
    const int generation = m_requestGeneration;
    // `generation` is compared with `m_requestGeneration` in the reply, and `logout` raises that
    // counter.
    QPointer<CompanySetupGate> guard(this);
    afterAll(sent, [guard, this, generation](const Json& reply) {
        if (!guard || generation != m_requestGeneration)
            return;
        // The busy state is cleared before the callback runs, so the button never stays spinning
        // after a reply.
        m_busy = false;
        applyState();
        const bool success = JsonUtil::isSuccess(reply);
        // Only a success carrying a `user` object completes the setup. A success without one gets
        // the generic message.
        if (success && reply.contains("user") && reply["user"].is_object()) {
            const Json user = reply["user"];
            if (m_onSetupComplete)
                m_onSetupComplete(user);
            return;
        }
        if (success)
            m_errorText = tr("Workspace initialization failed.");
        else
            m_errorText = JsonUtil::has(reply, "error") ? shownReply(JsonUtil::text(reply, "error"))
                                                        : tr("Workspace initialization failed.");
        // This second call shows the error chosen above. The first one only stopped the spinner.
        applyState();
    });
}

void CompanySetupGate::logout()
{
    // Raised before the callback runs, so a reply still in flight finds a different generation and
    // changes nothing.
    ++m_requestGeneration;
    if (m_busy) {
        m_busy = false;
        applyState();
    }
    if (m_onLogout)
        m_onLogout();
}

// Shows `m_errorText` and `m_busy` on screen. The error box shows only while an error text is
// held.
void CompanySetupGate::applyState()
{
    m_errorBox->setVisible(m_errorText.has_value());
    m_errorLabel->setText(m_errorText.value_or(QString()));
    m_submitButton->setBusy(m_busy);
}

void CompanySetupGate::refreshView()
{
    m_brandFlow->setText(tr("INITIAL SETUP FLOW"));
    m_title->setText(tr("Configure Corporate Workspace"));
    StyleKit::setParagraph(m_subtitle, tr("Provision isolated ledger tables, voucher types, and standard charts of accounts."));
    m_companyLabel->setText(tr("Registered Company Name *"));
    m_countryLabel->setText(tr("Corporate Jurisdiction *"));
    m_addressLabel->setText(tr("Physical Office Address"));
    m_vatLabel->setText(tr("VAT / Tax Registration Number (TRN)"));
    m_passcodeLabel->setText(tr("Workspace Passcode *"));
    // Both counts bound the loop, so a combo with fewer items than `jurisdictions()` is relabelled
    // only as far as it goes.
    for (int i = 0; i < m_countryCombo->count() && i < jurisdictions().size(); ++i)
        m_countryCombo->setItemText(i, tr(jurisdictions()[i].second.toUtf8().constData()));
    m_submitButton->setLabel(tr("INITIALIZE SYSTEM DATABASES"));
    m_logoutButton->setText(tr("LOG OUT"));
    // A shown "Required" follows the language too.
    for (QLabel* error : {m_companyError, m_passcodeError})
        if (!error->text().isEmpty())
            error->setText(tr("Required"));

    const QColor accent = AppTheme::accent();
    // Painted because of WA_StyledBackground, which the constructor set.
    setStyleSheet(QStringLiteral("#companySetupGate { background:%1; }").arg(rgba(AppTheme::background())));
    styleBox(m_brandTile, accent, Qt::transparent, 10, 0);
    styleLabel(m_brandGlyph, bodyFont(22, 700), Qt::white);
    styleLabel(m_brandName, displayFont(20, 800), AppTheme::textPrimary());
    // The Latin brand name sits on the reading side beside its tile, as the Arabic line under it.
    StyleKit::alignLeading(m_brandName);
    StyleKit::alignLeading(m_brandFlow);
    styleLabel(m_brandFlow, GateStyle::font(AppTheme::bodyFontFamilies(), 10, 700, 0.8), AppTheme::textMuted());
    AppTheme::cardDecoration().applyTo(m_card);
    styleLabel(m_title, displayFont(20, 700), AppTheme::textPrimary());
    styleLabel(m_subtitle, bodyFont(13), AppTheme::textSecondary());
    styleBox(m_errorBox, QColor(0xFFFCE8E6u), withAlpha(kDanger, 0.45), 8);
    styleLabel(m_errorLabel, bodyFont(12.5, 600), kDanger);
    for (QLabel* l : {m_companyLabel, m_countryLabel, m_addressLabel, m_vatLabel, m_passcodeLabel})
        styleLabel(l, bodyFont(12.5, 600), AppTheme::textSecondary());
    for (QLabel* l : {m_companyError, m_passcodeError})
        styleLabel(l, bodyFont(11.5), kDanger);
    // The way out points the reading way: right in English, left in Arabic.
    m_logoutButton->setIcon(glyphIcon(AppLocale::isArabic() ? QStringLiteral("\u21A9") : QStringLiteral("\u21AA"), kDanger));
    m_logoutButton->setStyleSheet(QStringLiteral("QPushButton { color:%1; }").arg(rgba(kDanger)));
    // Re-polishing the submit button makes its style take up the new theme.
    repolish(m_submitButton);
    // The error box and spinner are shown again from the held state after restyling.
    applyState();
}

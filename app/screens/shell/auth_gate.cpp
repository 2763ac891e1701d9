/*
 * Runs the sign-in page shown before the shell. It has a header with a server-status chip and
 * language, theme, download and settings buttons, a scrolling body with a showcase beside the
 * sign-in card, and a footer naming the connection's transport and endpoint. When
 * buildFirstFrameOnly was called before construction, only the sign-in card is built at first.
 * completeAfterFirstFrame then calls completePage once the window's first frame is on screen,
 * which adds the showcase, the compact parts, the notices and the register and code fields, and
 * rebuilds the Tab order. submit validates the form and sends the request through AccountService,
 * retrying once against the local server when the default endpoint cannot be reached. finishSubmit
 * then posts a notice or hands the user to the success callback, while applyModeAndState keeps the
 * widgets in step with the mode flags.
 */
#include "utils/async.h"
#include "screens/shell/auth_gate.h"

#include "services/account_service.h"
#include "services/server_answers.h"
#include "widgets/box_painter.h"

#include "services/api_client.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/brand_logo.h"
#include "widgets/busy_button.h"
#include "widgets/download_app_dialog.h"
#include "widgets/gate_style.h"
#include "widgets/server_settings_dialog.h"
#include "widgets/style_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QVBoxLayout>
#include <functional>
#include <utility>

using namespace GateStyle;

namespace {

// Tones for the failed, succeeded and not-yet-known states, used by the status chip, the notice
// boxes and the field errors.
const QColor kDanger(0xFFD93025u);
const QColor kSuccess(0xFF0F9D58u);
const QColor kNeutral(0xFF80868Bu);
// A window at least this wide shows the showcase beside the card; a narrower one shows the compact
// header and banner above it.
constexpr int kWideBreakpoint = 960;
// Caps on the body row's width, applied in applyLayoutChoice, for the wide and the compact layout.
constexpr int kWideMaxWidth = 1120;
constexpr int kCompactMaxWidth = 480;

// The contains() check comes first so a missing key yields false rather than an index into a const
// object; a non-object reply is false too.
bool isTrue(const Json& reply, const char* key) { return reply.is_object() && reply.contains(key) && reply[key] == true; }

// The host of the default cloud endpoint.
QString defaultHost() { return QUrl(ApiClient::defaultBaseUrl()).host(); }

// The server the client will use, as the footer names it: the host of the address in the field
// (with its port when it has one), else the default cloud endpoint's.
QString endpointHost(const QString& address)
{
    // When the address parses to no host (blank, or not a URL), the footer falls back to the
    // default endpoint's host.
    const QUrl url(ApiClient::normalizedBaseUrl(address), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return defaultHost();
    // QUrl::port() is -1 when no port is given, so only an explicit port is shown. For example, an
    // address with host h and port 8080 reads "h:8080".
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

// An arrow glyph that points the reading way: as drawn in a left-to-right page, mirrored in a
// right-to-left one (the heavy arrow has no leftward twin to draw instead).
QIcon readingWayIcon(const QString& glyph, const QColor& color, bool rightToLeft)
{
    // In a left-to-right page the glyph icon is returned unchanged.
    const QIcon icon = glyphIcon(glyph, color);
    if (!rightToLeft)
        return icon;
    // Uses the icon's first reported size, or 32×32 when it reports none.
    const QPixmap drawn = icon.pixmap(icon.availableSizes().value(0, QSize(32, 32)));
    QPixmap mirrored = QPixmap::fromImage(drawn.toImage().mirrored(true, false));
    // Carrying the device pixel ratio over keeps the mirrored pixmap at the same logical size on
    // high-density screens.
    mirrored.setDevicePixelRatio(drawn.devicePixelRatio());
    return QIcon(mirrored);
}

// A process-wide flag: buildFirstFrameOnly sets it, and the next gate's constructor reads and
// clears it through firstFrameRequested.
bool& firstFrameOnlyRequest()
{
    static bool requested = false;
    return requested;
}

// The next gate takes the start-up's request.
bool firstFrameRequested() { return std::exchange(firstFrameOnlyRequest(), false); }

// The widgets inside `root` that Tab reaches, in the focus chain's order.
QList<QWidget*> tabChain(QWidget* root)
{
    QList<QWidget*> chain;
    // Walks the chain from the widget after `root` until it wraps back to `root` or ends.
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        // Only Tab-focusable descendants are kept. Hidden widgets are not filtered out, so the
        // chain covers every mode's fields that exist.
        if ((w->focusPolicy() & Qt::TabFocus) && root->isAncestorOf(w))
            chain << w;
    }
    return chain;
}

} // namespace

// One labelled text field of the card with the message of its failed check beneath it.
struct AuthGate::Field {
    // The row holds the label, the edit line and the error label; `eye` is null unless the field
    // was made with an eye button.
    QWidget* row = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QToolButton* eye = nullptr;
    QLabel* error = nullptr;

    // An empty message clears the error and hides its label.
    void setError(const QString& message)
    {
        error->setText(message);
        error->setVisible(!message.isEmpty());
        // Sets the "error" property and repolishes the edit, so a style that reads the property is
        // applied again.
        edit->setProperty("error", !message.isEmpty());
        repolish(edit);
    }
    QString text() const { return edit->text(); }
};

// ---------------------------------------------------------------------------------------------

QString AuthGate::localBaseUrl() { return ApiUrlController::localBaseUrl(); }

namespace {
// The status chip's tone for its dot and its text, deepened until it reads on the chip's tint over
// the header and the page.
QColor statusColour(const QColor& tone)
{
    // Made legible first against the tone's tint over the surface (the header), then against the
    // tint over the background (the page), so the result has passed both checks.
    return StyleKit::legibleOn(StyleKit::legibleOn(tone, StyleKit::over(tone, 0.08, AppTheme::surface())),
                               StyleKit::over(tone, 0.08, AppTheme::background()));
}
} // namespace

// Forwards to the controller's test hook for the local server's address.
void AuthGate::setLocalBaseUrlForTesting(const QString& address) { ApiUrlController::setLocalBaseUrlForTesting(address); }

// Decides whether a failed reply should be retried once on the local server.
bool AuthGate::shouldRetryLocally(Mode mode, const Json& reply, const QString& typedAddress)
{
    // Password recovery is never retried elsewhere.
    if (mode == Mode::Forgot)
        return false;
    // Only a reply that failed and carries an "error" text is a candidate.
    if (isTrue(reply, "success") || !JsonUtil::has(reply, "error"))
        return false;
    // An address that already names localhost is not retried on the local server.
    if (typedAddress.contains(QLatin1String("localhost")))
        return false;
    // An address the user set is never silently replaced: only the empty or the default one is.
    const QString typed = ApiClient::normalizedBaseUrl(typedAddress);
    if (!typed.isEmpty() && typed != ApiClient::defaultBaseUrl())
        return false;
    // The markers are matched case-sensitively anywhere in the error text. "ClientException"
    // counts only when signing in: a Register reply with that error and a blank address gives
    // false, while a Login reply gives true.
    const QString error = JsonUtil::text(reply, "error");
    QStringList markers = {QStringLiteral("Failed host lookup"), QStringLiteral("Connection failed")};
    if (mode == Mode::Login)
        markers << QStringLiteral("ClientException");
    for (const QString& marker : markers)
        if (error.contains(marker, Qt::CaseSensitive))
            return true;
    return false;
}

// Forwards the server's text to ServerAnswers for display.
QString AuthGate::shownReply(const QString& serverText) { return ServerAnswers::shown(serverText); }

// Reads the user's id as an integer, or as a string whose trimmed text parses to a qint64. A
// missing id, a float, a bool or an unparsable string gives no value.
std::optional<qint64> AuthGate::userId(const Json& user)
{
    if (!user.is_object())
        return std::nullopt;
    const auto it = user.find("id");
    if (it == user.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string()) {
        bool ok = false;
        // Surrounding blanks are allowed: "  42 " gives 42, while "4x" fails the parse and gives
        // nothing.
        const qint64 id = JsonUtil::qstr(it->get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok)
            return id;
    }
    return std::nullopt;
}

// A sign-in counts only when "success" is JSON true and "user" is an object with a "dataid" and an
// id that userId can read.
bool AuthGate::isUsableSignIn(const Json& reply)
{
    if (!isTrue(reply, "success") || !reply.contains("user"))
        return false;
    const Json& user = reply["user"];
    if (!user.is_object() || !user.contains("dataid") || !userId(user))
        return false;
    const Json& dataid = user["dataid"];
    // The dataid must be a non-empty string or any number. For example, {"id":"7","dataid":""} is
    // rejected.
    return (dataid.is_string() && !dataid.get<std::string>().empty()) || dataid.is_number();
}

// ---------------------------------------------------------------------------------------------

AuthGate::AuthGate(ApiUrlController* apiUrlController, std::function<void(const Json& user)> onLoginSuccess, QWidget* parent)
    : QWidget(parent), m_apiUrlController(apiUrlController), m_onLoginSuccess(std::move(onLoginSuccess))
{
    // Object names here and below are how findChild, the Tab-order code and style rules locate the
    // page's widgets.
    setObjectName(QStringLiteral("authGate"));

    // Start-up address rule: an empty field, or the default endpoint's bare https origin, becomes
    // the default base address; anything else stays until the first submit normalises it.
    if (m_apiUrlController) {
        // The comparison uses the trimmed text, so blanks around the default origin still count as
        // the default.
        const QString typed = m_apiUrlController->text().trimmed();
        if (typed.isEmpty() || typed == QStringLiteral("https://") + defaultHost())
            m_apiUrlController->setText(ApiClient::defaultBaseUrl());
    }

    // Top to bottom: header, a 1-pixel divider, the scrolling body (which takes the spare height)
    // and the footer.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildHeader());
    m_divider = new QFrame(this);
    m_divider->setObjectName(QStringLiteral("authHeaderDivider"));
    m_divider->setProperty("themeRole", QStringLiteral("divider"));
    m_divider->setFixedHeight(1);
    root->addWidget(m_divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("authBodyScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // There is never horizontal scrolling; applyLayoutChoice fixes the body row's width to fit the
    // gate instead.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("authBodyContent"));
    // Handed to the scroll area while still empty: the area sizes what it holds at once, and
    // doing that for the finished page is a whole layout of wrapped texts before the first frame.
    scroll->setWidget(content);
    // The page's gradient shows through.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* contentLayout = new QVBoxLayout(content);
    // The stretches above and below the centred row keep it vertically centred when the page is
    // taller than its content.
    contentLayout->setContentsMargins(24, 32, 24, 32);
    contentLayout->addStretch(1);

    m_bodyRow = new QWidget(content);
    m_bodyRow->setObjectName(QStringLiteral("authBodyRow"));
    m_bodyLayout = new QHBoxLayout(m_bodyRow);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(48);
    // m_complete is false only when buildFirstFrameOnly was called since the last gate was built.
    m_complete = !firstFrameRequested();
    if (m_complete) {
        m_showcase = _buildHeroShowcase();
        m_showcase->setParent(m_bodyRow);
        // Stretch 6 against the card column's 5 gives the showcase the larger share of the row.
        m_bodyLayout->addWidget(m_showcase, 6);
    } else {
        // The showcase's room in the row: the card stands where it will stand on the whole page.
        m_showcasePlace = new QWidget(m_bodyRow);
        m_showcasePlace->setObjectName(QStringLiteral("authShowcasePlace"));
        // The placeholder takes the same stretch as the showcase, so the card column's share is
        // the same before and after completePage.
        m_bodyLayout->addWidget(m_showcasePlace, 6);
    }

    auto* side = new QWidget(m_bodyRow);
    side->setObjectName(QStringLiteral("authCardColumn"));
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(20);
    m_sideLayout = sideLayout;
    // Must run after m_sideLayout is set; it inserts at the column's top, ahead of the card added
    // next.
    if (m_complete)
        buildSecondaryParts();
    // _buildAuthCard also stores the card in m_card itself; the cast only restores the QFrame it
    // created.
    m_card = static_cast<QFrame*>(_buildAuthCard());
    sideLayout->addWidget(m_card);
    sideLayout->addStretch(1);
    m_bodyLayout->addWidget(side, 5);

    // Centred without an alignment flag, so the row's height follows its width (wrapped texts).
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(m_bodyRow);
    centre->addStretch(1);
    contentLayout->addLayout(centre);
    contentLayout->addStretch(1);
    root->addWidget(scroll, 1);
    root->addWidget(buildFooter());

    // Must follow buildFooter, since the field-follower it installs writes the footer's labels.
    // The callback already stored is passed back in and moved into place again.
    setArguments(apiUrlController, m_onLoginSuccess);
    // Does nothing while the gate is hidden; showEvent makes the choice instead.
    applyLayoutChoice();
    // Sets every text and colour for the current theme and language.
    refreshView();
}

AuthGate::~AuthGate() = default;

QString AuthGate::reachText(ServerReach reach)
{
    // Unknown, like any value not listed, reads as still checking.
    switch (reach) {
    case ServerReach::Online:
        return tr("Cloud ERP Online");
    case ServerReach::Unreachable:
        return tr("Cloud ERP Unavailable");
    case ServerReach::Unknown:
        break;
    }
    return tr("Checking Cloud ERP...");
}

QString AuthGate::footerEndpointText(const QString& address)
{
    // The host is wrapped as left-to-right so its dots and port keep their order inside a
    // right-to-left sentence.
    return QStringLiteral("\u2601  ") + tr("Cloud Node: %1").arg(AppLocale::leftToRight(endpointHost(address)));
}

QString AuthGate::transportText(const QString& address)
{
    // The address as the client will use it: blank is the default endpoint.
    QString used = ApiClient::normalizedBaseUrl(address);
    if (used.isEmpty())
        used = ApiClient::defaultBaseUrl();
    const QUrl url(used, QUrl::TolerantMode);
    // Only an https scheme, in any letter case, counts as encrypted; http, any other scheme or
    // none reads as unencrypted.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\u26B7  ") + tr("TLS Encrypted Connection");
    return QStringLiteral("\u26A0  ") + tr("Unencrypted Connection (HTTP)");
}

void AuthGate::setServerReach(ServerReach reach)
{
    // An unchanged reach skips the restyle.
    if (reach == m_serverReach)
        return;
    m_serverReach = reach;
    renderConnection();
}

void AuthGate::renderConnection()
{
    // Online is green, Unreachable red, and Unknown neutral.
    const QColor tone = m_serverReach == ServerReach::Online        ? kSuccess
                        : m_serverReach == ServerReach::Unreachable ? kDanger
                                                                    : kNeutral;
    m_statusChip->setText(reachText(m_serverReach));
    m_statusChip->setFont(bodyFont(11, 700));
    WidgetLook::setTextColor(m_statusChip, statusColour(tone));
    // The dot and the chip's box are found by object name; if either is absent, that step is
    // skipped.
    if (auto* dot = findChild<QLabel*>(QStringLiteral("authStatusDot")))
        styleLabel(dot, bodyFont(10), statusColour(tone));
    if (auto* chip = findChild<QFrame*>(QStringLiteral("authStatusChipBox")))
        styleBox(chip, withAlpha(tone, 0.08), withAlpha(tone, 0.3), 12);
}

void AuthGate::paintEvent(QPaintEvent*)
{
    // The page: the palette's background with a faint vertical gradient from the surface colour.
    QPainter p(this);
    // The colours come from refreshView, so a theme change takes effect there, followed by
    // update().
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_gradientTop);
    gradient.setColorAt(1, m_gradientBottom);
    p.fillRect(rect(), gradient);
}

void AuthGate::setArguments(ApiUrlController* apiUrlController, std::function<void(const Json& user)> onLoginSuccess)
{
    // Drops every connection from the previous controller to this gate before switching, so two
    // fields never drive the footer.
    if (m_apiUrlController)
        disconnect(m_apiUrlController, nullptr, this, nullptr);
    m_apiUrlController = apiUrlController;
    m_onLoginSuccess = std::move(onLoginSuccess);
    // With no controller, the footer and banners keep their current texts.
    if (!m_apiUrlController)
        return;
    // The banners advertise downloads from the address currently in the field.
    auto follow = [this](const QString& text) {
        // The banners may not exist yet on a first-frame-only page; they are created later with
        // the field's text at that time.
        if (m_compactBanner)
            m_compactBanner->setServerUrl(text);
        if (m_showcase)
            m_showcase->banner()->setServerUrl(text);
        m_footerTls->setText(transportText(text));
        m_footerEndpoint->setText(footerEndpointText(text));
    };
    connect(m_apiUrlController, &ApiUrlController::changed, this, follow);
    // Runs once at once, so the texts match the field before its first change.
    follow(m_apiUrlController->text());
}

// ---------------------------------------------------------------------------------------------
// Building

QWidget* AuthGate::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("authHeader"));
    // The header never keeps the window from narrowing; it stacks instead (applyLayoutChoice).
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Side by side in the wide layout; the controls go under the brand mark in narrow windows.
    m_headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, header);
    m_headerLayout->setContentsMargins(24, 12, 24, 12);
    m_headerLayout->setSpacing(10);
    m_headerLogo = new BrandLogo(42, true, header);
    m_headerLogo->setObjectName(QStringLiteral("authHeaderLogo"));
    m_headerLayout->addWidget(m_headerLogo);
    m_headerLayout->addStretch(1);

    auto* controls = new QWidget(header);
    controls->setObjectName(QStringLiteral("authHeaderControls"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* chip = new QFrame(controls);
    chip->setObjectName(QStringLiteral("authStatusChipBox"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(6);
    auto* dot = new QLabel(QStringLiteral("\u25CF"), chip);
    dot->setObjectName(QStringLiteral("authStatusDot"));
    // Starts in the success tone; renderConnection, which runs from refreshView, recolours it for
    // the actual reach.
    styleLabel(dot, bodyFont(10), statusColour(kSuccess));
    m_statusChip = new QLabel(reachText(m_serverReach), chip);
    m_statusChip->setObjectName(QStringLiteral("authStatusChip"));
    chipRow->addWidget(dot);
    chipRow->addWidget(m_statusChip);
    row->addWidget(chip);

    m_languageButton = new QPushButton(controls);
    m_languageButton->setObjectName(QStringLiteral("authLanguageButton"));
    m_themeButton = new QPushButton(controls);
    m_themeButton->setObjectName(QStringLiteral("authThemeButton"));
    m_downloadButton = new QPushButton(controls);
    m_downloadButton->setObjectName(QStringLiteral("authDownloadButton"));
    // The three buttons share the outlined variant and have no text yet; refreshView labels them.
    for (QPushButton* b : {m_languageButton, m_themeButton, m_downloadButton}) {
        b->setProperty("variant", QStringLiteral("outlined"));
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    m_settingsButton = new QToolButton(controls);
    m_settingsButton->setObjectName(QStringLiteral("authSettingsButton"));
    m_settingsButton->setAutoRaise(true);
    row->addWidget(m_settingsButton);
    m_headerLayout->addWidget(controls);

    connect(m_languageButton, &QPushButton::clicked, this, [] { AppLocale::toggleLanguage(); });
    connect(m_themeButton, &QPushButton::clicked, this, [this] { AppTheme::showThemeSelectionDialog(this); });
    connect(m_downloadButton, &QPushButton::clicked, this, [this] { openDownloadDialog(); });
    connect(m_settingsButton, &QToolButton::clicked, this, [this] { _showServerSettingsModal(); });
    return header;
}

QWidget* AuthGate::buildFooter()
{
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("authFooter"));
    // Ignored horizontally, as the header is, so the footer's width never holds the window open.
    footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // One row in the wide layout; one centred column in narrow windows.
    m_footerLayout = new QBoxLayout(QBoxLayout::LeftToRight, footer);
    m_footerLayout->setContentsMargins(24, 10, 24, 12);
    m_footerLayout->setSpacing(18);
    // The TLS line gets its text at once, because the field-follower and refreshView only
    // overwrite it.
    m_footerTls = new QLabel(transportText(m_apiUrlController ? m_apiUrlController->text() : QString()), footer);
    m_footerTls->setObjectName(QStringLiteral("authFooterTls"));
    m_footerLayout->addWidget(m_footerTls);
    m_footerEndpoint = new QPushButton(footer);
    m_footerEndpoint->setObjectName(QStringLiteral("authFooterEndpoint"));
    m_footerDownload = new QPushButton(footer);
    m_footerDownload->setObjectName(QStringLiteral("authFooterDownload"));
    for (QPushButton* b : {m_footerEndpoint, m_footerDownload}) {
        b->setFlat(true);
        b->setProperty("variant", QStringLiteral("text"));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        m_footerLayout->addWidget(b);
    }
    connect(m_footerEndpoint, &QPushButton::clicked, this, [this] { _showServerSettingsModal(); });
    connect(m_footerDownload, &QPushButton::clicked, this, [this] { openDownloadDialog(); });
    // The stretch pushes the version label to the far end while the footer is a row.
    m_footerLayout->addStretch(1);
    m_footerVersion = new QLabel(footer);
    m_footerVersion->setObjectName(QStringLiteral("authFooterVersion"));
    m_footerLayout->addWidget(m_footerVersion);
    return footer;
}

QWidget* AuthGate::_buildCompactHeader()
{
    // Built without a parent; inserting it into the card column's layout gives it one.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("authCompactHeader"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_compactLogo = new BrandLogo(64, false, box);
    m_compactLogo->setObjectName(QStringLiteral("authCompactLogo"));
    col->addWidget(m_compactLogo, 0, Qt::AlignHCenter);
    // The product name is shown as is and not translated; the tagline's text and both styles come
    // from styleCompactHeader.
    m_compactName = new QLabel(QStringLiteral("Kestrova"), box);
    m_compactName->setObjectName(QStringLiteral("authCompactName"));
    m_compactName->setAlignment(Qt::AlignCenter);
    col->addWidget(m_compactName);
    m_compactTagline = new QLabel(box);
    m_compactTagline->setObjectName(QStringLiteral("authCompactTagline"));
    m_compactTagline->setAlignment(Qt::AlignCenter);
    m_compactTagline->setWordWrap(true);
    col->addWidget(m_compactTagline);
    return box;
}

// The compact header and the compact banner, on top of the card column.
void AuthGate::buildSecondaryParts()
{
    // The card column is the layout's parent widget.
    QWidget* side = m_sideLayout->parentWidget();
    m_compactHeader = _buildCompactHeader();
    // Inserted at places 0 and 1, so both sit above the card whether it is already in the column
    // (completePage) or added afterwards (constructor).
    m_sideLayout->insertWidget(0, m_compactHeader);
    m_compactBanner = new DownloadAppsHeroBanner(m_apiUrlController ? m_apiUrlController->text() : QString(), side);
    m_sideLayout->insertWidget(1, m_compactBanner);
}

// Affects only the next gate to be constructed, which consumes the request.
void AuthGate::buildFirstFrameOnly() { firstFrameOnlyRequest() = true; }

void AuthGate::completePage()
{
    // Runs at most once per gate; both callers and applyModeAndState may reach it.
    if (m_complete)
        return;
    // Set before anything is built, so applyModeAndState, reached again through buildCardExtras,
    // does not re-enter.
    m_complete = true;
    // Tab's order on a page built whole: the header's controls, the showcase, the compact
    // header and banner, then the card and the footer.
    const QList<QWidget*> before = tabChain(this);

    // indexOf gives -1 if the placeholder is not in the row; qMax below then inserts the showcase
    // first.
    const int place = m_bodyLayout->indexOf(m_showcasePlace);
    // Deleting the placeholder also removes it from the row's layout.
    delete m_showcasePlace;
    m_showcasePlace = nullptr;
    m_showcase = _buildHeroShowcase();
    m_showcase->setParent(m_bodyRow);
    m_bodyLayout->insertWidget(qMax(0, place), m_showcase, 6);
    buildSecondaryParts();
    styleCompactHeader();
    // Adds the notices and the register and code fields to the card, then refreshes the mode's
    // view.
    buildCardExtras();

    // The card's new fields take their places among its own; the rest made now goes before it.
    QList<QWidget*> built, order;
    // Collects the Tab-reachable widgets made just now outside the card: the showcase's, the
    // compact banner's and so on.
    for (QWidget* w : tabChain(this)) {
        if (!before.contains(w) && w != m_card && !m_card->isAncestorOf(w))
            built << w;
    }
    for (QWidget* w : before) {
        // At the first widget of the card, all collected widgets are placed before it; `built` is
        // then empty for the card's later widgets.
        if (w == m_card || m_card->isAncestorOf(w)) {
            order += built;
            built.clear();
        }
        // The firm and name edits come right before the email, and the code edit right after the
        // password, matching their places in the column.
        if (w == m_email->edit)
            order << m_companyName->edit << m_fullName->edit;
        order << w;
        if (w == m_password->edit)
            order << m_code->edit;
    }
    // If the chain never reached the card, the new widgets go last.
    order += built;
    // Chaining each pair in turn fixes the whole order. For example: header buttons, showcase,
    // banner, firm, name, email, password, code, the rest of the card, footer.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The new showcase and compact parts take the visibility the current width calls for.
    applyLayoutChoice();
}

void AuthGate::completeAfterFirstFrame()
{
    // Completes only once, even when the gate is shown several times before the first frame.
    if (m_complete || m_completionScheduled)
        return;
    m_completionScheduled = true;
    // Posted twice: whatever else waits for the first frame (the host's report of it) goes first.
    QPointer<AuthGate> gate(this);
    // The outer post runs after the first frame; the inner post lets anything queued at that
    // moment run first. The QPointer drops the call if the gate has been destroyed.
    auto complete = [gate] {
        QTimer::singleShot(0, gate.data(), [gate] {
            if (gate)
                gate->completePage();
        });
    };
    QWindow* window = this->window()->windowHandle();
    // With no native window yet, or one already on screen, there is no exposure left to wait for.
    if (!window || window->isExposed()) {
        QTimer::singleShot(0, this, complete);
        return;
    }
    // The window paints its first frame while it handles its first exposure: what is queued from
    // there runs once that frame is on screen.
    struct FirstExposure : QObject {
        std::function<void()> then;
        // Parented to the window, so the filter is freed with the window if it is never exposed.
        FirstExposure(QWindow* w, std::function<void()> f) : QObject(w), then(std::move(f)) { w->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            auto* w = static_cast<QWindow*>(watched);
            // Only an Expose that leaves the window exposed counts. Clearing `then` makes the
            // filter fire once, even if another Expose arrives before deleteLater takes effect.
            if (e->type() == QEvent::Expose && w->isExposed() && then) {
                w->removeEventFilter(this);
                QTimer::singleShot(0, w, std::exchange(then, nullptr));
                deleteLater();
            }
            // Returning false leaves the event for the window to handle as usual.
            return false;
        }
    };
    new FirstExposure(window, complete);
}

HeroShowcase* AuthGate::_buildHeroShowcase()
{
    // Returned without a parent; the callers place it in the body row.
    return new HeroShowcase(m_apiUrlController ? m_apiUrlController->text() : QString());
}

AuthGate::Field* AuthGate::makeField(const QString& objectName, QWidget* card, QBoxLayout* layout, bool withEye, int at)
{
    // Each Field is owned by m_fields through a unique_ptr, so the returned pointer stays valid as
    // the vector grows; its widgets are owned by their Qt parents.
    Field* f = m_fields.emplace_back(std::make_unique<Field>()).get();
    f->row = new QWidget(card);
    f->row->setObjectName(objectName + QStringLiteral("Row"));
    auto* col = new QVBoxLayout(f->row);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    f->label = new QLabel(f->row);
    f->label->setObjectName(objectName + QStringLiteral("Label"));
    col->addWidget(f->label);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    f->edit = new QLineEdit(f->row);
    f->edit->setObjectName(objectName);
    // The buddy lets the label's shortcut move focus to the edit.
    f->label->setBuddy(f->edit);
    line->addWidget(f->edit, 1);
    if (withEye) {
        f->eye = new QToolButton(f->row);
        f->eye->setObjectName(objectName + QStringLiteral("Eye"));
        f->eye->setAutoRaise(true);
        // The eye button takes no focus, so Tab passes from edit to edit.
        f->eye->setFocusPolicy(Qt::NoFocus);
        line->addWidget(f->eye);
    }
    col->addLayout(line);
    f->error = new QLabel(f->row);
    f->error->setObjectName(objectName + QStringLiteral("Error"));
    f->error->hide();
    col->addWidget(f->error);
    // `at` is a place in the given layout; -1 adds the row at its end.
    layout->insertWidget(at, f->row);
    return f;
}

QFrame* AuthGate::makeNoticeBox(const QString& name, const QString& glyph, QLabel** text, int at)
{
    // Needs m_card and m_cardLayout to be set already.
    auto* box = new QFrame(m_card);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto* icon = new QLabel(glyph, box);
    icon->setObjectName(name + QStringLiteral("Icon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    *text = new QLabel(box);
    (*text)->setObjectName(name.chopped(3) + QStringLiteral("Text"));
    (*text)->setWordWrap(true);
    (*text)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(*text, 1);
    // Hidden until applyModeAndState finds a notice to show.
    box->hide();
    m_cardLayout->insertWidget(at, box);
    return box;
}

// `at` is a place in the card's column; -1 adds at its end.
void AuthGate::makeNoticeBoxes(int at)
{
    m_errorBox = makeNoticeBox(QStringLiteral("authErrorBox"), QStringLiteral("\u26A0"), &m_errorLabel, at);
    // The message box always goes right after the error box: with at = 2 they take places 2 and 3,
    // and with -1 both are appended in that order.
    m_messageBox = makeNoticeBox(QStringLiteral("authMessageBox"), QStringLiteral("\u2714"), &m_messageLabel, at < 0 ? -1 : at + 1);
}

void AuthGate::makeRegisterNameFields(int at)
{
    m_companyName = makeField(QStringLiteral("authCompanyNameField"), m_card, m_cardLayout, false, at);
    // The name field follows the firm field in the same way.
    m_fullName = makeField(QStringLiteral("authFullNameField"), m_card, m_cardLayout, false, at < 0 ? -1 : at + 1);
}

void AuthGate::makeCodeField(int at)
{
    m_code = makeField(QStringLiteral("authCodeField"), m_card, m_cardLayout, true, at);
    m_code->edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // Digits up to the code's length; blanks around a pasted code are trimmed when it is sent.
    m_code->edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\s*\\d{0,%1}\\s*").arg(kVerificationCodeDigits)), m_code->edit));
    connect(m_code->eye, &QToolButton::clicked, this, [this] {
        m_obscureCode = !m_obscureCode;
        applyModeAndState();
    });
}

void AuthGate::buildCardExtras()
{
    // The error box's existence marks that the extras were already made.
    if (m_errorBox)
        return;
    // At their places in the card's column: the notices and the firm's fields above the email,
    // the code beneath the password.
    makeNoticeBoxes(m_cardLayout->indexOf(m_email->row));
    makeRegisterNameFields(m_cardLayout->indexOf(m_email->row));
    makeCodeField(m_cardLayout->indexOf(m_password->row) + 1);
    // Their texts and colours are set now, because refreshView styles them only when they already
    // exist.
    styleCardExtras();
    applyModeAndState();
}

QWidget* AuthGate::_buildAuthCard()
{
    auto* card = new QFrame;
    m_card = card;
    card->setObjectName(QStringLiteral("authCard"));
    auto* col = new QVBoxLayout(card);
    m_cardLayout = col;
    // The card's column; makeField and makeNoticeBox insert into it through m_cardLayout.
    col->setContentsMargins(32, 32, 32, 28);
    col->setSpacing(14);

    m_title = new QLabel(card);
    m_title->setObjectName(QStringLiteral("authTitle"));
    m_subtitle = new QLabel(card);
    m_subtitle->setObjectName(QStringLiteral("authSubtitle"));
    m_subtitle->setWordWrap(true);
    col->addWidget(m_title);
    col->addWidget(m_subtitle);

    // The first frame shows the sign-in fields; the notices and the register mode's fields are
    // made right after it, or as soon as they are needed.
    if (m_complete) {
        // On a page built whole, these are appended in the same order buildCardExtras produces:
        // notices and names above the email, the code below the password.
        makeNoticeBoxes(-1);
        makeRegisterNameFields(-1);
    }
    m_email = makeField(QStringLiteral("authEmailField"), card, col, false);
    m_email->edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password = makeField(QStringLiteral("authPasswordField"), card, col, true);
    m_password->edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText);
    if (m_complete)
        makeCodeField(-1);
    // Enter in the password field submits, as the button does.
    connect(m_password->edit, &QLineEdit::returnPressed, this, &AuthGate::submit);
    connect(m_password->eye, &QToolButton::clicked, this, [this] {
        m_obscurePassword = !m_obscurePassword;
        applyModeAndState();
    });

    m_rememberRow = new QWidget(card);
    m_rememberRow->setObjectName(QStringLiteral("authRememberRow"));
    auto* rememberLayout = new QHBoxLayout(m_rememberRow);
    rememberLayout->setContentsMargins(0, 0, 0, 0);
    m_rememberCheck = new QCheckBox(m_rememberRow);
    m_rememberCheck->setObjectName(QStringLiteral("authRememberCheck"));
    m_rememberCheck->setChecked(m_rememberTerminal);
    // The checkbox only mirrors m_rememberTerminal; nothing in this code reads the flag.
    connect(m_rememberCheck, &QCheckBox::toggled, this, [this](bool on) { m_rememberTerminal = on; });
    rememberLayout->addWidget(m_rememberCheck);
    rememberLayout->addStretch(1);
    m_forgotLink = new QPushButton(m_rememberRow);
    m_forgotLink->setObjectName(QStringLiteral("authForgotLink"));
    m_forgotLink->setFlat(true);
    m_forgotLink->setProperty("variant", QStringLiteral("text"));
    m_forgotLink->setAutoDefault(false);
    m_forgotLink->setCursor(Qt::PointingHandCursor);
    connect(m_forgotLink, &QPushButton::clicked, this, &AuthGate::switchToForgot);
    rememberLayout->addWidget(m_forgotLink);
    col->addWidget(m_rememberRow);

    m_submitButton = new BusyButton(QString(), card);
    m_submitButton->setObjectName(QStringLiteral("authSubmitButton"));
    m_submitButton->setMinimumHeight(44);
    m_submitButton->setSpinnerColor(Qt::white);
    connect(m_submitButton, &QPushButton::clicked, this, &AuthGate::submit);
    col->addWidget(m_submitButton);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    bottom->addStretch(1);
    m_bottomPrompt = new QLabel(card);
    m_bottomPrompt->setObjectName(QStringLiteral("authBottomPrompt"));
    bottom->addWidget(m_bottomPrompt);
    m_bottomLink = new QPushButton(card);
    m_bottomLink->setObjectName(QStringLiteral("authBottomLink"));
    m_bottomLink->setFlat(true);
    m_bottomLink->setProperty("variant", QStringLiteral("text"));
    m_bottomLink->setAutoDefault(false);
    m_bottomLink->setCursor(Qt::PointingHandCursor);
    // The bottom link leads back to sign-in from password recovery, and otherwise switches between
    // sign-in and registration.
    connect(m_bottomLink, &QPushButton::clicked, this, [this] {
        if (mode() == Mode::Forgot)
            backToSignIn();
        else
            toggleLoginRegister();
    });
    bottom->addWidget(m_bottomLink);
    bottom->addStretch(1);
    col->addLayout(bottom);
    return card;
}

// ---------------------------------------------------------------------------------------------
// Modes

AuthGate::Mode AuthGate::mode() const
{
    // Recovery takes precedence over the sign-in/register flag, which keeps its value meanwhile.
    if (m_isForgotPassword)
        return Mode::Forgot;
    return m_isLoginMode ? Mode::Login : Mode::Register;
}

void AuthGate::switchToForgot()
{
    // Each mode switch clears the notices and field errors of the mode it leaves.
    m_isForgotPassword = true;
    m_errorText.reset();
    m_messageText.reset();
    clearFieldErrors();
    applyModeAndState();
}

void AuthGate::backToSignIn()
{
    m_isForgotPassword = false;
    // Recovery is reached only from sign-in, but sign-in is set explicitly so the return always
    // lands there.
    m_isLoginMode = true;
    m_errorText.reset();
    m_messageText.reset();
    clearFieldErrors();
    applyModeAndState();
}

void AuthGate::toggleLoginRegister()
{
    m_isLoginMode = !m_isLoginMode;
    m_errorText.reset();
    m_messageText.reset();
    clearFieldErrors();
    applyModeAndState();
}

// ---------------------------------------------------------------------------------------------
// Submit

bool AuthGate::validateForm()
{
    // Every check runs even after one fails, so each invalid field shows its message at once.
    const Mode m = mode();
    bool ok = true;
    auto check = [&ok](Field* f, bool failed, const QString& message) {
        f->setError(failed ? message : QString());
        ok = ok && !failed;
    };
    // Each check reads the text as typed; the request carries it trimmed.
    if (m == Mode::Register) {
        // Checked untrimmed: a name of only blanks passes here and is sent empty once trimmed.
        check(m_companyName, m_companyName->text().isEmpty(), tr("Firm Name is required"));
        check(m_fullName, m_fullName->text().isEmpty(), tr("Name is required"));
    }
    // The email check only requires an '@'.
    check(m_email, !m_email->text().contains(QLatin1Char('@')), tr("Enter a valid corporate email"));
    // Only sign-in asks for a password, of at least three characters.
    if (m == Mode::Login)
        check(m_password, m_password->text().size() < 3, tr("Password is required"));
    if (m == Mode::Register)
        check(m_code, m_code->text().isEmpty(), tr("OTP is required"));
    return ok;
}

void AuthGate::clearFieldErrors()
{
    // Covers every field made so far, including the extras once they exist.
    for (const std::unique_ptr<Field>& f : m_fields)
        f->setError(QString());
}

void AuthGate::submit()
{
    // A second press while a request runs is ignored, so nothing is sent twice.
    if (m_isLoading)
        return;
    if (!validateForm())
        return;
    _handleAuth();
}

void AuthGate::_handleAuth()
{
    // The mode is captured now, so the reply is handled for the form that was sent even if the
    // user switches modes meanwhile.
    const Mode submitted = mode();
    m_errorText.reset();
    m_messageText.reset();
    m_isLoading = true;
    applyModeAndState();

    const QString typed = m_apiUrlController ? m_apiUrlController->text().trimmed() : QString();
    // The client is pointed at the trimmed address, and the field then shows it as the client
    // normalised it.
    ApiClient::setBaseUrl(typed);
    if (m_apiUrlController)
        m_apiUrlController->setText(ApiClient::currentBaseUrl());

    // The request, sent again as it is if the local server is tried.
    std::function<QFuture<Json>()> send;
    switch (submitted) {
    case Mode::Forgot:
        // Each request copies its trimmed field texts now, so later edits never change what a
        // retry sends.
        send = [email = m_email->text().trimmed()] { return AccountService::forgotPassword(email); };
        break;
    case Mode::Login:
        send = [email = m_email->text().trimmed(), password = m_password->text().trimmed()] {
            return AccountService::login(email, password);
        };
        break;
    case Mode::Register:
        send = [name = m_fullName->text().trimmed(), email = m_email->text().trimmed(),
                company = m_companyName->text().trimmed(), otp = m_code->text().trimmed()] {
            return AccountService::registerAccount(name, email, company, otp);
        };
        break;
    }

    // A reply that arrives after the gate has closed is dropped. The continuations run in the
    // application's context and check the gate themselves: Qt 6.4 asserts when a context object
    // dies before its future finishes.
    QPointer<AuthGate> guard(this);
    // `typed` is the address before normalisation, as shouldRetryLocally expects; `this` is used
    // only after the guard confirms the gate still exists.
    afterAll(send(), [guard, this, submitted, typed, send](const Json& first) {
        if (!guard)
            return;
        if (!shouldRetryLocally(submitted, first, typed)) {
            finishSubmit(submitted, first);
            return;
        }
        // The typed server could not be reached: try the local server once with the same body.
        ApiClient::setBaseUrl(localBaseUrl());
        afterAll(send(), [guard, this, submitted, first](const Json& second) {
            if (!guard)
                return;
            // The local reply must be a usable sign-in when signing in, and a plain success
            // otherwise.
            const bool secondWorked = submitted == Mode::Login ? isUsableSignIn(second) : isTrue(second, "success");
            if (!secondWorked) {
                // A local attempt that also fails shows the first server's answer, not the local
                // one.
                finishSubmit(submitted, first);
                return;
            }
            if (m_apiUrlController)
                m_apiUrlController->setText(localBaseUrl());
            finishSubmit(submitted, second);
        });
    });
}

void AuthGate::finishSubmit(Mode submitted, const Json& reply)
{
    // The spinner stops before any branch, including the sign-in hand-off.
    m_isLoading = false;
    applyModeAndState();

    const bool success = isTrue(reply, "success");
    auto replyText = [&reply](const char* key, const QString& fallback) {
        // A key the reply carries is shown through shownReply; otherwise the mode's fallback text
        // is used.
        return JsonUtil::has(reply, key) ? shownReply(JsonUtil::text(reply, key)) : fallback;
    };
    switch (submitted) {
    case Mode::Forgot:
        if (success)
            m_messageText = replyText("message",
                                      tr("Password reset instructions have been dispatched to your registered email. Please check your inbox."));
        else
            m_errorText = replyText("error", tr("Password recovery request failed."));
        break;
    case Mode::Login:
        if (isUsableSignIn(reply)) {
            // The user is copied before the callback, which may destroy the gate and the reply
            // with it.
            const Json user = reply["user"];
            applyModeAndState();
            // The shell takes over (and may release this gate); nothing here runs afterwards.
            if (m_onLoginSuccess)
                m_onLoginSuccess(user);
            return;
        }
        // A success without a usable user (a wrong web server, a captive portal) is no sign-in.
        m_errorText = success ? tr("Invalid credentials or connection timeout.")
                              : replyText("error", tr("Invalid credentials or connection timeout."));
        break;
    case Mode::Register:
        if (success) {
            // A registered firm lands on sign-in with the returned password already in the hidden
            // password field.
            m_isLoginMode = true;
            m_password->edit->setText(JsonUtil::text(reply, "generated_password"));
            m_obscurePassword = true;
            clearFieldErrors();
            m_messageText = tr("Corporate firm registered! A temporary password has been placed in the "
                                "password field. Please log in.");
        } else {
            m_errorText = replyText("error", tr("Corporate registration could not be completed."));
        }
        break;
    }
    applyModeAndState();
}

ServerSettingsDialog* AuthGate::_showServerSettingsModal()
{
    // Deleted when closed; open() shows it modally without blocking, and the pointer is returned
    // to the caller.
    auto* dialog = new ServerSettingsDialog(m_apiUrlController, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

DownloadAppModal* AuthGate::openDownloadDialog()
{
    // The dialog receives the address currently in the field, or an empty one without a
    // controller.
    return showDownloadAppDialog(this, m_apiUrlController ? m_apiUrlController->text() : QString());
}

// ---------------------------------------------------------------------------------------------
// Rendering

bool AuthGate::isArabic() const { return AppLocale::localeNotifier()->value() == QLatin1String("ar"); }

void AuthGate::resizeEvent(QResizeEvent* event)
{
    // Each resize re-chooses the wide or compact layout and the header and footer rows.
    QWidget::resizeEvent(event);
    applyLayoutChoice();
}

void AuthGate::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyLayoutChoice();
    // The first show schedules the rest of a first-frame-only page; later shows do nothing there.
    completeAfterFirstFrame();
}

void AuthGate::applyLayoutChoice()
{
    // Made for the page on screen: a hidden gate chooses when it is shown. Measuring its rows
    // before would lay out every text of the page with its style once for the hidden page and
    // again for the page on screen.
    if (!isVisible())
        return;
    // The window's width decides: 960 or more is the wide split layout.
    QWidget* w = window();
    // The window's width picks the layout; the gate's own width is used only when it has no
    // window.
    const int windowWidth = w ? w->width() : width();
    m_wide = windowWidth >= kWideBreakpoint;
    if (m_showcase)
        m_showcase->setVisible(m_wide);
    if (m_showcasePlace)
        m_showcasePlace->setVisible(m_wide);
    if (m_compactHeader) {
        // The compact header and banner are always built together, so one check covers both.
        m_compactHeader->setVisible(!m_wide);
        m_compactBanner->setVisible(!m_wide);
    }
    // Header and footer stay one row while it fits the window; otherwise they stack.
    QWidget* controls = findChild<QWidget*>(QStringLiteral("authHeaderControls"));
    // The header's one-row width is the logo plus the controls, the margins (24 each side) and two
    // 10-pixel gaps.
    const int headerRow = m_headerLogo->sizeHint().width() + controls->sizeHint().width() + 24 * 2 + 10 * 2;
    const bool headerFits = width() >= headerRow;
    m_headerLayout->setDirection(headerFits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_headerLayout->setAlignment(m_headerLogo, headerFits ? Qt::AlignVCenter : Qt::AlignLeading);
    m_headerLayout->setAlignment(controls, headerFits ? Qt::AlignVCenter : Qt::AlignTrailing);
    const QList<QWidget*> footerItems{m_footerTls, m_footerEndpoint, m_footerDownload, m_footerVersion};
    // The footer's one-row width is the margins (24 each side) plus four 18-pixel gaps between the
    // labels and the stretch.
    int footerRow = 24 * 2 + 18 * 4;
    for (QWidget* w : footerItems)
        footerRow += w->sizeHint().width();
    const bool footerFits = width() >= footerRow;
    m_footerLayout->setDirection(footerFits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, the footer's items sit 2 pixels apart and centred.
    m_footerLayout->setSpacing(footerFits ? 18 : 2);
    for (QWidget* w : footerItems)
        m_footerLayout->setAlignment(w, footerFits ? Qt::AlignVCenter : Qt::AlignHCenter);
    // Room for the body is the gate's width less 64, never under 280. For example, a 1024-wide
    // gate gives 960 (below the 1120 cap), a 600-wide compact one 480, and a 300-wide one 280.
    const int available = qMax(280, width() - 48 - 16);
    m_bodyRow->setFixedWidth(qMin(available, m_wide ? kWideMaxWidth : kCompactMaxWidth));
}

void AuthGate::applyModeAndState()
{
    const Mode m = mode();
    // Another mode or a notice needs what the first frame left out.
    if (!m_complete && (m != Mode::Login || m_errorText || m_messageText))
        completePage();
    switch (m) {
    case Mode::Forgot:
        m_title->setText(tr("Recover Password"));
        StyleKit::setParagraph(m_subtitle, tr("Enter your registered work email to receive password reset instructions."));
        m_submitButton->setLabel(tr("DISPATCH RESET LINK"));
        m_submitButton->setIdleIcon(glyphIcon(QStringLiteral("\u21BB"), Qt::white));
        m_bottomPrompt->clear();
        m_bottomLink->setText(tr("Back to Sign In"));
        break;
    case Mode::Login:
        m_title->setText(AppLocale::tr(QStringLiteral("sign_in")));
        StyleKit::setParagraph(m_subtitle, tr("Enter your enterprise account credentials to access your workspace."));
        m_submitButton->setLabel(AppLocale::tr(QStringLiteral("login")).toUpper());
        // The sign-in arrow is mirrored in Arabic so it points the reading way.
        m_submitButton->setIdleIcon(readingWayIcon(QStringLiteral("\u279C"), Qt::white, isArabic()));
        m_bottomPrompt->setText(tr("Need a new business firm profile?"));
        m_bottomLink->setText(tr("Register Firm"));
        break;
    case Mode::Register:
        m_title->setText(AppLocale::tr(QStringLiteral("register")));
        StyleKit::setParagraph(m_subtitle, tr("Provision an isolated multi-branch corporate accounting database."));
        m_submitButton->setLabel(tr("PROVISION CORPORATE FIRM"));
        m_submitButton->setIdleIcon(glyphIcon(QStringLiteral("\u25A6"), Qt::white));
        m_bottomPrompt->setText(tr("Already have a corporate account?"));
        m_bottomLink->setText(tr("Sign In"));
        break;
    }
    m_bottomPrompt->setVisible(m != Mode::Forgot);

    // The password and remember-me rows appear only when signing in.
    m_password->row->setVisible(m == Mode::Login);
    m_rememberRow->setVisible(m == Mode::Login);
    m_password->edit->setEchoMode(m_obscurePassword ? QLineEdit::Password : QLineEdit::Normal);
    m_password->eye->setText(m_obscurePassword ? QStringLiteral("\u25C9") : QStringLiteral("\u25CE"));

    // The register fields, the code and the notices are updated only once they exist.
    if (m_errorBox) {
        m_companyName->row->setVisible(m == Mode::Register);
        m_fullName->row->setVisible(m == Mode::Register);
        m_code->row->setVisible(m == Mode::Register);
        m_code->edit->setEchoMode(m_obscureCode ? QLineEdit::Password : QLineEdit::Normal);
        m_code->eye->setText(m_obscureCode ? QStringLiteral("\u25C9") : QStringLiteral("\u25CE"));

        m_errorBox->setVisible(m_errorText.has_value());
        // An absent notice leaves its label empty as well as hidden.
        m_errorLabel->setText(m_errorText.value_or(QString()));
        m_messageBox->setVisible(m_messageText.has_value());
        m_messageLabel->setText(m_messageText.value_or(QString()));
    }

    // Runs last, after the labels and icons are set for the mode.
    m_submitButton->setBusy(m_isLoading);
}

void AuthGate::styleCompactHeader()
{
    // Does nothing until completePage has built the compact header.
    if (!m_compactHeader)
        return;
    m_compactTagline->setText(tr("Enterprise Multi-Branch Accounting & Retail Cloud"));
    styleLabel(m_compactName, displayFont(24, 800), AppTheme::textPrimary());
    styleLabel(m_compactTagline, bodyFont(13), AppTheme::textSecondary());
}

// The translated key followed by an asterisk marking the field as required.
QString AuthGate::fieldLabel(const char* key) { return AppLocale::tr(QString::fromLatin1(key)) + QStringLiteral(" *"); }

void AuthGate::styleField(Field* f)
{
    styleLabel(f->label, bodyFont(12.5, 600), AppTheme::textSecondary());
    styleLabel(f->error, bodyFont(11.5), kDanger);
    if (f->eye) {
        QPalette eyePalette = f->eye->palette();
        // Both text roles are set muted, so the eye glyph is muted whichever role the style paints
        // it with.
        eyePalette.setColor(QPalette::ButtonText, AppTheme::textMuted());
        eyePalette.setColor(QPalette::WindowText, AppTheme::textMuted());
        f->eye->setPalette(eyePalette);
    }
}

void AuthGate::styleCardExtras()
{
    // Needs the notices and the extra fields; both callers make sure they exist.
    styleBox(m_errorBox, QColor(0xFFFCE8E6u), withAlpha(kDanger, 0.45), 8);
    styleLabel(m_errorLabel, bodyFont(12.5, 600), kDanger);
    styleLabel(m_errorBox->findChild<QLabel*>(QStringLiteral("authErrorBoxIcon")), bodyFont(14, 700), kDanger);
    styleBox(m_messageBox, QColor(0xFFE6F4EAu), withAlpha(kSuccess, 0.45), 8);
    styleLabel(m_messageLabel, bodyFont(12.5, 600), kSuccess);
    styleLabel(m_messageBox->findChild<QLabel*>(QStringLiteral("authMessageBoxIcon")), bodyFont(14, 700), kSuccess);
    m_companyName->label->setText(fieldLabel("company_name"));
    m_fullName->label->setText(fieldLabel("full_name"));
    m_code->label->setText(fieldLabel("verification_code"));
    m_companyName->edit->setPlaceholderText(tr("e.g. Sarvenna Trading & Supermarkets LLC"));
    for (Field* f : {m_companyName, m_fullName, m_code})
        styleField(f);
}

void AuthGate::refreshView()
{
    // Re-applies every text and colour for the current theme and language, so theme and language
    // changes take effect through it.
    const bool ar = isArabic();

    // Page: the palette's background with a faint vertical gradient.
    const QColor bg = AppTheme::background();
    m_gradientTop = AppTheme::surface();
    m_gradientBottom = bg;
    update();

    // Header
    renderConnection();
    // The button is labelled with the language it switches to.
    m_languageButton->setText(ar ? QStringLiteral("English") : QStringLiteral("العربية"));
    m_themeButton->setText(tr("Theme"));
    m_downloadButton->setText(AppLocale::tr(QStringLiteral("download_apps")));
    // The gear has no text: its tooltip and its accessible name say what it opens.
    m_settingsButton->setToolTip(tr("Cloud Gateway Settings"));
    m_settingsButton->setAccessibleName(m_settingsButton->toolTip());
    m_settingsButton->setIcon(glyphIcon(QStringLiteral("\u2699"), AppTheme::textSecondary(), 20));
    // The footer's links read on the page's lower edge.
    for (QPushButton* b : {m_footerEndpoint, m_footerDownload})
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(StyleKit::css(StyleKit::legibleOn(AppTheme::accent(), bg))));
    // Repolished so their variant properties and styles take effect again under the new theme.
    for (QWidget* b : std::initializer_list<QWidget*>{m_languageButton, m_themeButton, m_downloadButton, m_forgotLink,
                                                      m_bottomLink, m_footerEndpoint, m_footerDownload, m_submitButton})
        repolish(b);

    styleCompactHeader();

    // Card
    AppTheme::cardDecoration().applyTo(m_card);
    styleLabel(m_title, displayFont(22, 700), AppTheme::textPrimary());
    styleLabel(m_subtitle, bodyFont(13), AppTheme::textSecondary());
    // The extras are restyled only once they exist; buildCardExtras styles them when it makes
    // them.
    if (m_errorBox)
        styleCardExtras();
    m_email->label->setText(fieldLabel("email"));
    m_password->label->setText(fieldLabel("password"));
    m_email->edit->setPlaceholderText(tr("finance@yourfirm.com"));
    for (Field* f : {m_email, m_password})
        styleField(f);
    m_rememberCheck->setText(AppLocale::tr(QStringLiteral("remember_terminal")));
    m_forgotLink->setText(AppLocale::tr(QStringLiteral("forgot_password")));
    styleLabel(m_bottomPrompt, bodyFont(12.5), AppTheme::textSecondary());

    // Footer
    if (m_apiUrlController)
        m_footerTls->setText(transportText(m_apiUrlController->text()));
    // Without a controller, the endpoint names the default host.
    m_footerEndpoint->setText(footerEndpointText(m_apiUrlController ? m_apiUrlController->text() : QString()));
    m_footerDownload->setText(QStringLiteral("\u2B07  ") + tr("Download Apps (Windows / Android)"));
    // The version number is kept left-to-right inside translated text.
    m_footerVersion->setText(tr("Kestrova Accounting v%1").arg(AppLocale::leftToRight(QStringLiteral("3.5"))));
    styleLabel(m_footerTls, bodyFont(11.5), AppTheme::textSecondary());
    // Muted, as far as it still reads on the page's lower edge.
    styleLabel(m_footerVersion, bodyFont(11.5), StyleKit::legibleOn(AppTheme::textMuted(), bg));

    // Sets the mode's title, button and links in the new language.
    applyModeAndState();
    // The texts' lengths change with the language: header and footer choose their rows again.
    applyLayoutChoice();
}

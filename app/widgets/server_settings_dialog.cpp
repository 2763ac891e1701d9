/*
 * Runs the gateway settings dialog: an address field, two preset buttons, a status box, and Close,
 * Test and Save actions. Test points the API client at the field's address and shows the outcome
 * of GatewayService::test. The local preset fills in localBaseUrl, then asks each of
 * localCandidates for status in turn; each probe sets the client's address only while its request
 * is made. Save copies the address to the shared controller and the client, then closes with a
 * transient notice. Every state change passes through applyState, which recolours the status box
 * and grows a visible dialog so the wrapped status line fits.
 */
#include "utils/async.h"
#include "widgets/server_settings_dialog.h"

#include "services/api_client.h"
#include "services/gateway_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/busy_button.h"
#include "widgets/gate_style.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace GateStyle;

namespace {
const QColor kSuccess(0xFF0F9D58u);
const QColor kDanger(0xFFD93025u);
} // namespace

QString ServerSettingsDialog::localBaseUrl() { return ApiUrlController::localBaseUrl(); }

namespace {
// Holds the list set by setLocalCandidatesForTesting. While it is empty, localCandidates falls
// back to its two built-in addresses.
QStringList& localCandidatesOverride()
{
    static QStringList addresses;
    return addresses;
}

// Whether the address names this computer.
bool isLocalAddress(const QString& address)
{
    // The host is read from the normalized address in tolerant mode and compared lower-cased, so
    // "LOCALHOST" and any host starting with "127." count as local.
    const QString host = QUrl(ApiClient::normalizedBaseUrl(address), QUrl::TolerantMode).host().toLower();
    return host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1");
}
} // namespace

QStringList ServerSettingsDialog::localCandidates()
{
    if (!localCandidatesOverride().isEmpty())
        return localCandidatesOverride();
    // A set override replaces both built-in addresses instead of adding to them.
    return {localBaseUrl(), QStringLiteral("http://localhost:8080/kestrova_backend")};
}

void ServerSettingsDialog::setLocalCandidatesForTesting(const QStringList& addresses) { localCandidatesOverride() = addresses; }

ServerSettingsDialog::ServerSettingsDialog(ApiUrlController* apiUrlController, QWidget* parent)
    : QDialog(parent), m_apiUrlController(apiUrlController)
{
    setObjectName(QStringLiteral("serverSettingsDialog"));
    setWindowTitle(tr("Cloud Gateway Configuration"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 22, 24, 16);
    root->setSpacing(14);

    auto* content = new QWidget(this);
    content->setFixedWidth(480);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    m_titleGlyph = new QLabel(QStringLiteral("\u2601"), content);
    m_title = new QLabel(tr("Cloud Gateway Configuration"), content);
    m_title->setObjectName(QStringLiteral("serverSettingsTitle"));
    titleRow->addWidget(m_titleGlyph);
    titleRow->addWidget(m_title, 1);
    col->addLayout(titleRow);

    m_intro = new QLabel(tr("Kestrova connects to your dedicated enterprise backend in the cloud or private node."),
                         content);
    m_intro->setObjectName(QStringLiteral("serverSettingsIntro"));
    StyleKit::setParagraph(m_intro, m_intro->text());
    m_intro->setWordWrap(true);
    col->addWidget(m_intro);

    m_fieldLabel = new QLabel(tr("API Gateway Endpoint"), content);
    m_fieldLabel->setObjectName(QStringLiteral("serverEndpointLabel"));
    col->addWidget(m_fieldLabel);
    m_endpoint = new QLineEdit(content);
    m_endpoint->setObjectName(QStringLiteral("serverEndpointField"));
    m_endpoint->setPlaceholderText(ApiClient::defaultBaseUrl());
    // Without a controller the field starts empty, and the placeholder shows the default address.
    m_endpoint->setText(apiUrlController ? apiUrlController->text().trimmed() : QString());
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_endpoint->setFont(mono);
    m_fieldLabel->setBuddy(m_endpoint);
    col->addWidget(m_endpoint);

    auto* presets = new QHBoxLayout;
    presets->setSpacing(8);
    m_presetProduction = new QPushButton(tr("Production Cloud"), content);
    m_presetProduction->setObjectName(QStringLiteral("serverPresetProduction"));
    m_presetLocal = new QPushButton(tr("Localhost Dev"), content);
    m_presetLocal->setObjectName(QStringLiteral("serverPresetLocal"));
    for (QPushButton* chip : {m_presetProduction, m_presetLocal}) {
        chip->setProperty("variant", QStringLiteral("outlined"));
        presets->addWidget(chip);
    }
    presets->addStretch(1);
    // The production preset only fills the field. Nothing reaches the client until Test or Save.
    connect(m_presetProduction, &QPushButton::clicked, this, [this] { m_endpoint->setText(ApiClient::defaultBaseUrl()); });
    connect(m_presetLocal, &QPushButton::clicked, this, &ServerSettingsDialog::useLocalServer);
    col->addLayout(presets);

    m_statusBox = new QFrame(content);
    m_statusBox->setObjectName(QStringLiteral("serverStatusBox"));
    auto* statusLayout = new QHBoxLayout(m_statusBox);
    statusLayout->setContentsMargins(12, 8, 12, 8);
    m_status = new QLabel(m_statusBox);
    m_status->setObjectName(QStringLiteral("serverStatusText"));
    m_status->setWordWrap(true);
    statusLayout->addWidget(m_status);
    col->addWidget(m_statusBox);
    root->addWidget(content);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("serverCloseButton"));
    m_closeButton->setProperty("variant", QStringLiteral("text"));
    m_testButton = new BusyButton(tr("Test Connection"), this);
    m_testButton->setObjectName(QStringLiteral("serverTestButton"));
    m_testButton->setProperty("variant", QStringLiteral("outlined"));
    m_saveButton = new QPushButton(tr("Save Gateway"), this);
    m_saveButton->setObjectName(QStringLiteral("serverSaveButton"));
    for (QPushButton* b : {static_cast<QPushButton*>(m_closeButton), static_cast<QPushButton*>(m_testButton), m_saveButton}) {
        // None of the three actions becomes the dialog's default button by taking focus.
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_testButton, &QPushButton::clicked, this, &ServerSettingsDialog::testConnection);
    connect(m_saveButton, &QPushButton::clicked, this, &ServerSettingsDialog::saveGateway);
    root->addLayout(actions);

    // Applies the palette and the initial state at once. applyState skips resizing while the
    // dialog is hidden.
    refreshView();
}

QString ServerSettingsDialog::endpointText() const { return m_endpoint->text(); }

bool ServerSettingsDialog::statusIsSuccess() const
{
    // A success needs both a status line and a healthy result, so having no status at all is not a
    // success.
    return m_statusText && m_statusHealthy;
}

QColor ServerSettingsDialog::statusTone() const
{
    // The tone stays neutral while a test or a local search is pending, whatever the previous
    // result was.
    if (m_isTesting || m_isFindingLocal)
        return AppTheme::textSecondary();
    return statusIsSuccess() ? kSuccess : kDanger;
}

QString ServerSettingsDialog::failureText(const Json& reply)
{
    // The client's own "Connection failed: " is not said twice: what it names is worded alone.
    const QString own = QStringLiteral("Connection failed: ");
    const QString sent = JsonUtil::text(reply, "error");
    Json named = reply;
    // The prefix is matched case-insensitively and removed. An error of "Connection failed:
    // refused" is passed on as "refused", so the shown line carries one prefix only.
    if (sent.startsWith(own, Qt::CaseInsensitive))
        named["error"] = sent.mid(own.size()).toStdString();
    return tr("Connection Failed: %1").arg(ApiClient::replyError(named, tr("Unreachable")));
}

void ServerSettingsDialog::testConnection()
{
    // A second click while a test runs is ignored, so only one reply sets the status.
    if (m_isTesting)
        return;
    m_isTesting = true;
    m_statusHealthy = false;
    m_statusText = tr("Pinging gateway...");
    applyState();
    // The field's address is applied to the client before the request. It stays the client's
    // address even if the dialog then closes without saving.
    ApiClient::setBaseUrl(m_endpoint->text().trimmed());
    // A test still running when the dialog closes never reaches it. The continuation checks the
    // dialog itself, since Qt 6.4 asserts when a context object dies before its future finishes.
    QPointer<ServerSettingsDialog> guard(this);
    afterAll(GatewayService::test(), [guard, this](const Json& reply) {
        if (!guard)
            return;
        m_isTesting = false;
        const bool healthy = GatewayService::testPassed(reply);
        m_statusHealthy = healthy;
        if (healthy)
            m_statusText = tr("Connection Successful: Node is healthy.");
        else
            m_statusText = failureText(reply);
        // This computer's address not answering at all (refused, or no reply: the client's own
        // "Connection failed: ", whatever language the network's words are in): most often the
        // local server runs on another port.
        if (!healthy && isLocalAddress(m_endpoint->text())
            && JsonUtil::text(reply, "error").startsWith(QLatin1String("Connection failed: ")))
            m_statusText = *m_statusText + QStringLiteral(". ")
                           + tr("Nothing answers at this address. The local server's run script prints the address it listens on; "
                                "\"Localhost Dev\" looks for it on ports 80 and 8080.");
        applyState();
    });
}

void ServerSettingsDialog::useLocalServer()
{
    // The field is filled at once even when a search is already running, but only one search runs.
    m_endpoint->setText(localBaseUrl());
    if (m_isFindingLocal)
        return;
    m_isFindingLocal = true;
    m_presetLocal->setEnabled(false);
    m_statusHealthy = false;
    m_statusText = tr("Looking for a local server…");
    applyState();
    probeLocal(localCandidates(), 0);
}

void ServerSettingsDialog::probeLocal(const QStringList& candidates, int index)
{
    // Reached after every candidate answered as unhealthy, or when the list is empty. The preset
    // is enabled again and the failure line is shown.
    if (index >= candidates.size()) {
        m_isFindingLocal = false;
        m_presetLocal->setEnabled(true);
        m_statusHealthy = false;
        m_statusText = tr("No local server answers on this computer (ports 80 and 8080). Start it with the run script, "
                          "which prints its address.");
        applyState();
        return;
    }
    // The probe goes to the candidate alone; the address in use applies again as soon as the
    // request is made.
    const QString previous = ApiClient::currentBaseUrl();
    ApiClient::setBaseUrl(candidates[index]);
    QFuture<Json> reply = GatewayService::status();
    ApiClient::setBaseUrl(previous);
    QPointer<ServerSettingsDialog> guard(this);
    // The candidates are captured by value, so the chain keeps its own list. An unhealthy answer
    // starts the next probe from this handler, so probes run one after another, never at once.
    afterAll(reply, [guard, this, candidates, index](const Json& answer) {
        if (!guard)
            return;
        const bool healthy = GatewayService::statusHealthy(answer);
        if (!healthy) {
            probeLocal(candidates, index + 1);
            return;
        }
        m_isFindingLocal = false;
        m_presetLocal->setEnabled(true);
        // The user may have typed another address meanwhile: that one stays.
        if (m_endpoint->text().trimmed() == localBaseUrl())
            m_endpoint->setText(candidates[index]);
        m_statusHealthy = true;
        m_statusText = tr("Local server found at %1.").arg(AppLocale::leftToRight(candidates[index]));
        applyState();
    });
}

void ServerSettingsDialog::saveGateway()
{
    const QString address = m_endpoint->text().trimmed();
    // An empty field changes nothing, yet the dialog still closes and shows the notice.
    if (!address.isEmpty() && m_apiUrlController) {
        m_apiUrlController->setText(address);
        ApiClient::setBaseUrl(address);
    }
    // The notice shows what the controller holds after the update, or the typed address when there
    // is no controller.
    const QString shown = m_apiUrlController ? m_apiUrlController->text() : address;
    accept();
    TransientMessages::instance().show({tr("Endpoint updated to: %1").arg(AppLocale::leftToRight(shown)), kSuccess, 2000});
}

void ServerSettingsDialog::applyState()
{
    m_testButton->setBusy(m_isTesting);
    // The box stays hidden until a status is first set.
    m_statusBox->setVisible(m_statusText.has_value());
    if (m_statusText) {
        const QColor c = statusTone();
        m_status->setText(*m_statusText);
        styleLabel(m_status, bodyFont(12, 700), c);
        // Fill and border take the same tone at 0.08 and 0.35 alpha, so success and failure each
        // tint the whole box.
        styleBox(m_statusBox, withAlpha(c, 0.08), withAlpha(c, 0.35), 8);
    }
    // The status line joins a dialog already on screen: the dialog grows to hold it instead of
    // squeezing the field above it down to a cut line. (The wrapped line's height is known only
    // once it is laid out at its width, so what is still short is measured after each growth.)
    if (isVisible() && layout()) {
        m_status->ensurePolished(); // its style sheet sets the font it is measured in
        layout()->activate();
        // First grows the dialog to the layout's size hint. The rounds below correct for a wrapped
        // label whose height only settles at its actual width.
        if (height() < sizeHint().height())
            resize(width(), sizeHint().height());
        // Runs at most three rounds, each adding the larger shortfall of the field or the status
        // label. A label that needs 48 for its width but has 32 adds 16.
        for (int round = 0; round < 3; ++round) {
            layout()->activate();
            const int shortBy = std::max({m_endpoint->sizeHint().height() - m_endpoint->height(),
                                          m_statusBox->isVisible() ? m_status->heightForWidth(m_status->width()) - m_status->height() : 0,
                                          0});
            if (shortBy == 0)
                break;
            resize(width(), height() + shortBy);
        }
    }
}

void ServerSettingsDialog::refreshView()
{
    const QColor accent = AppTheme::accent();
    // The object-name selector gives only the dialog itself the surface colour, not its children.
    setStyleSheet(QStringLiteral("#serverSettingsDialog { background:%1; }").arg(rgba(AppTheme::surface())));
    styleLabel(m_titleGlyph, bodyFont(20, 700), accent);
    styleLabel(m_title, displayFont(17, 700), AppTheme::textPrimary());
    styleLabel(m_intro, bodyFont(12.5), AppTheme::textSecondary());
    styleLabel(m_fieldLabel, bodyFont(12, 600), AppTheme::textSecondary());
    m_testButton->setSpinnerColor(accent);
    for (QWidget* w : std::initializer_list<QWidget*>{m_presetProduction, m_presetLocal, m_closeButton, m_testButton, m_saveButton})
        repolish(w);
    applyState();
}

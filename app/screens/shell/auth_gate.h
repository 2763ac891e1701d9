#pragma once
// The sign-in screen shown while nobody is signed in: one form card with three modes (sign in,
// register a firm, password recovery), the brand header with the language, palette, download and
// gateway controls, and the footer. It hands a signed-in user to the shell.
#include "json/json.h"
#include "widgets/live_view.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ApiUrlController;
class BrandLogo;
class BusyButton;
class DownloadAppsHeroBanner;
class HeroShowcase;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class DownloadAppModal;
class ServerSettingsDialog;

class AuthGate : public QWidget, public LiveView {
    Q_OBJECT
public:
    enum class Mode { Forgot, Login, Register };

    AuthGate(ApiUrlController* apiUrlController, std::function<void(const Json& user)> onLoginSuccess,
             QWidget* parent = nullptr);
    ~AuthGate() override;

    // Called by the shell's view slot when it keeps this gate: state and typed text stay.
    void setArguments(ApiUrlController* apiUrlController, std::function<void(const Json& user)> onLoginSuccess);

    // The local fall-back address: plain http to "localhost", path "/kestrova_backend".
    static QString localBaseUrl();
    // Tests point the fall-back at their own loopback server; an empty text restores the default.
    static void setLocalBaseUrlForTesting(const QString& address);

    // The local-retry decision: the first reply failed for want of a connection, and the typed
    // address does not name "localhost". Forgot never retries.
    static bool shouldRetryLocally(Mode mode, const Json& reply, const QString& typedAddress);
    // A sign-in only counts with a user object that names its tenant (`dataid`: a non-empty text
    // or a number) and carries its `id` (an integer, or a text that reads as one).
    static bool isUsableSignIn(const Json& reply);
    // The signed-in user's `id`: an integer, or a text that reads as one (blanks around it
    // allowed); none otherwise.
    static std::optional<qint64> userId(const Json& user);
    // A server's answer as the gate shows it: in Arabic the server's own fixed sign-in, sign-up and
    // recovery answers read in Arabic (a wait keeps its number); any other text, and every text in
    // English, shows as it came.
    static QString shownReply(const QString& serverText);

    // The length of the enrolment codes the server issues; the code field takes no more digits.
    static constexpr int kVerificationCodeDigits = 8;

    // What the shell's look at the server found: nothing yet, a healthy answer, or none.
    enum class ServerReach { Unknown, Online, Unreachable };
    // The header chip's text for each: "Cloud ERP Online" only after a healthy answer.
    static QString reachText(ServerReach reach);
    // The footer's line on the connection to `address`: encrypted only for an https address.
    static QString transportText(const QString& address);
    // The footer's line naming the server in use: the host (and port) of `address`, else the
    // default cloud endpoint's.
    static QString footerEndpointText(const QString& address);
    void setServerReach(ServerReach reach);
    ServerReach serverReach() const { return m_serverReach; }

    // --- state -----------------------------------------------------------------------------
    Mode mode() const;
    bool isLoginMode() const { return m_isLoginMode; }
    bool isForgotPassword() const { return m_isForgotPassword; }
    bool isLoading() const { return m_isLoading; }
    bool obscurePassword() const { return m_obscurePassword; }
    bool obscureCode() const { return m_obscureCode; }
    bool rememberTerminal() const { return m_rememberTerminal; }
    std::optional<QString> errorText() const { return m_errorText; }
    std::optional<QString> messageText() const { return m_messageText; }
    bool isWideLayout() const { return m_wide; }

    // --- operations ------------------------------------------------------------------------
    // The action button: validates the visible fields and, when they all pass, submits.
    void submit();
    void _handleAuth();
    ServerSettingsDialog* _showServerSettingsModal();
    DownloadAppModal* openDownloadDialog();
    HeroShowcase* _buildHeroShowcase();

    void switchToForgot();
    void backToSignIn();
    void toggleLoginRegister();

    void refreshView() override;

    // The start-up's gate builds only what the first frame shows (the header, the card and the
    // footer, and the showcase's place in the row); the showcase, the compact header and the
    // compact banner follow once that frame is on screen. The entry point asks for it before the
    // root view is made; the next gate built takes the request (later gates are built whole).
    static void buildFirstFrameOnly();
    // False while parts of the page are still to be built after the first frame.
    bool isComplete() const { return m_complete; }
    // Builds whatever the first frame left out: the page is then the whole page, with the tab
    // order of a gate built whole. Does nothing once the page is complete.
    void completePage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_gradientTop, m_gradientBottom;
    struct Field;
    QWidget* buildHeader();
    QWidget* buildFooter();
    QWidget* _buildAuthCard();
    QWidget* _buildCompactHeader();
    Field* makeField(const QString& objectName, QWidget* card, QBoxLayout* layout, bool withEye, int at = -1);
    QFrame* makeNoticeBox(const QString& name, const QString& glyph, QLabel** text, int at);
    void makeNoticeBoxes(int at);
    void makeRegisterNameFields(int at);
    void makeCodeField(int at);
    void buildCardExtras();
    void styleCardExtras();
    void styleField(Field* f);
    static QString fieldLabel(const char* key);
    bool validateForm();
    void clearFieldErrors();
    void applyLayoutChoice();
    void applyModeAndState();
    void finishSubmit(Mode mode, const Json& reply);
    void renderConnection();
    bool isArabic() const;
    void buildSecondaryParts();
    void styleCompactHeader();
    void completeAfterFirstFrame();

    QPointer<ApiUrlController> m_apiUrlController;
    std::function<void(const Json& user)> m_onLoginSuccess;

    bool m_isLoginMode = true;
    bool m_isForgotPassword = false;
    bool m_isLoading = false;
    bool m_obscurePassword = true;
    bool m_obscureCode = true;
    bool m_rememberTerminal = true;
    std::optional<QString> m_errorText;
    std::optional<QString> m_messageText;
    bool m_wide = true;
    ServerReach m_serverReach = ServerReach::Unknown;
    bool m_complete = true;
    bool m_completionScheduled = false;

    // header
    BrandLogo* m_headerLogo = nullptr;
    QLabel* m_statusChip = nullptr;
    QPushButton* m_languageButton = nullptr;
    QPushButton* m_themeButton = nullptr;
    QPushButton* m_downloadButton = nullptr;
    QToolButton* m_settingsButton = nullptr;
    QBoxLayout* m_headerLayout = nullptr;
    QFrame* m_divider = nullptr;
    // body
    QWidget* m_bodyRow = nullptr;
    QBoxLayout* m_bodyLayout = nullptr;
    HeroShowcase* m_showcase = nullptr;
    QWidget* m_showcasePlace = nullptr; // holds the showcase's room in the row until it is built
    QBoxLayout* m_sideLayout = nullptr;
    QWidget* m_compactHeader = nullptr;
    BrandLogo* m_compactLogo = nullptr;
    QLabel* m_compactName = nullptr;
    QLabel* m_compactTagline = nullptr;
    DownloadAppsHeroBanner* m_compactBanner = nullptr;
    QFrame* m_card = nullptr;
    QBoxLayout* m_cardLayout = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QFrame* m_errorBox = nullptr;
    QLabel* m_errorLabel = nullptr;
    QFrame* m_messageBox = nullptr;
    QLabel* m_messageLabel = nullptr;
    Field* m_companyName = nullptr;
    Field* m_fullName = nullptr;
    Field* m_email = nullptr;
    Field* m_password = nullptr;
    Field* m_code = nullptr;
    // The fields' records, which makeField makes (their widgets belong to the card).
    std::vector<std::unique_ptr<Field>> m_fields;
    QWidget* m_rememberRow = nullptr;
    QCheckBox* m_rememberCheck = nullptr;
    QPushButton* m_forgotLink = nullptr;
    BusyButton* m_submitButton = nullptr;
    QLabel* m_bottomPrompt = nullptr;
    QPushButton* m_bottomLink = nullptr;
    // footer
    QBoxLayout* m_footerLayout = nullptr;
    QLabel* m_footerTls = nullptr;
    QPushButton* m_footerEndpoint = nullptr;
    QPushButton* m_footerDownload = nullptr;
    QLabel* m_footerVersion = nullptr;
};

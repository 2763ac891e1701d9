#pragma once
// First-run workspace setup: a signed-in user whose workspace is not provisioned yet gives the
// company's details and the workspace passcode, and the server provisions the workspace.
#include "json/json.h"
#include "widgets/live_view.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class ApiUrlController;
class BusyButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CompanySetupGate : public QWidget, public LiveView {
    Q_OBJECT
public:
    CompanySetupGate(ApiUrlController* apiUrlController, qint64 userId, std::optional<QString> companyName,
                     std::function<void(const Json& user)> onSetupComplete, std::function<void()> onLogout,
                     QWidget* parent = nullptr);

    // Called by the shell's view slot when it keeps this gate: the fields keep what was typed
    // (the company name is prefilled only when the gate is first shown).
    void setArguments(ApiUrlController* apiUrlController, qint64 userId, std::optional<QString> companyName,
                      std::function<void(const Json& user)> onSetupComplete, std::function<void()> onLogout);

    // The jurisdictions in display order: value and label.
    static const QList<QPair<QString, QString>>& jurisdictions();
    // A server's answer as the gate shows it: in Arabic the server's own fixed answers to a setup
    // read in Arabic; any other text, and every text in English, shows as it came.
    static QString shownReply(const QString& serverText);

    qint64 userId() const { return m_userId; }
    QString country() const { return m_country; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> errorText() const { return m_errorText; }

    // The submit button: validates the form and, when it passes, starts the setup.
    void submit();
    void _handleSetup();
    void logout();

    void refreshView() override;

private:
    bool validateForm();
    void applyState();

    QPointer<ApiUrlController> m_apiUrlController;
    qint64 m_userId = 0;
    std::function<void(const Json& user)> m_onSetupComplete;
    std::function<void()> m_onLogout;

    QString m_country = QStringLiteral("UAE");
    bool m_busy = false;
    std::optional<QString> m_errorText;
    int m_requestGeneration = 0; // a sign-out makes every running request's reply stale

    QFrame* m_brandTile = nullptr;
    QLabel* m_brandGlyph = nullptr;
    QLabel* m_brandName = nullptr;
    QLabel* m_brandFlow = nullptr;
    QFrame* m_card = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QFrame* m_errorBox = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_companyLabel = nullptr;
    QLineEdit* m_company = nullptr;
    QLabel* m_companyError = nullptr;
    QLabel* m_countryLabel = nullptr;
    QComboBox* m_countryCombo = nullptr;
    QLabel* m_addressLabel = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLabel* m_vatLabel = nullptr;
    QLineEdit* m_vat = nullptr;
    QLabel* m_passcodeLabel = nullptr;
    QLineEdit* m_passcode = nullptr;
    QLabel* m_passcodeError = nullptr;
    BusyButton* m_submitButton = nullptr;
    QPushButton* m_logoutButton = nullptr;
};

#pragma once
// The gateway settings of the sign-in screen: edit the server address, fill in a preset, test
// it with GET "/api/test", and apply it to the shared address field and the API client.
#include "json/json.h"
#include "widgets/live_view.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <optional>

class ApiUrlController;
class BusyButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class ServerSettingsDialog : public QDialog, public LiveView {
    Q_OBJECT
public:
    ServerSettingsDialog(ApiUrlController* apiUrlController, QWidget* parent = nullptr);

    QString endpointText() const;
    bool isTesting() const { return m_isTesting; }
    std::optional<QString> statusText() const { return m_statusText; }
    // True when the status line is drawn as a success (green).
    bool statusIsSuccess() const;
    // The tone of the status line: neutral while the test runs (nothing has failed yet), then
    // green for a healthy node or red for a failure.
    QColor statusTone() const;

    // The address the "Localhost Dev" preset fills in at once.
    static QString localBaseUrl();
    // The local addresses the preset then asks, in order, for a server that answers: port 80
    // (the built-in local address), then 8080, where the project's run script starts the local
    // server when it may not bind port 80. The first that answers replaces the preset's address.
    static QStringList localCandidates();
    static void setLocalCandidatesForTesting(const QStringList& addresses);
    bool isFindingLocalServer() const { return m_isFindingLocal; }

    // The failure line of a test: "Connection Failed: " and the reason, with one prefix only.
    static QString failureText(const Json& reply);

    void testConnection();
    void saveGateway();
    void useLocalServer();

    void refreshView() override;

private:
    void applyState();
    void probeLocal(const QStringList& candidates, int index);

    QPointer<ApiUrlController> m_apiUrlController;
    bool m_isTesting = false;
    std::optional<QString> m_statusText;
    bool m_statusHealthy = false; // the last test found a healthy node
    bool m_isFindingLocal = false;

    QLabel* m_titleGlyph = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_intro = nullptr;
    QLabel* m_fieldLabel = nullptr;
    QLineEdit* m_endpoint = nullptr;
    QPushButton* m_presetProduction = nullptr;
    QPushButton* m_presetLocal = nullptr;
    QFrame* m_statusBox = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_closeButton = nullptr;
    BusyButton* m_testButton = nullptr;
    QPushButton* m_saveButton = nullptr;
};

#pragma once
// The offer of the native editions: the download dialog with one card per edition, and the
// banner of the sign-in screen that opens it. A download opens the file's address on the
// workspace's own server in an external application.
#include "widgets/live_view.h"

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

// What the URL launcher answers: whether the address was opened, and the launcher's own error
// text when it failed (empty otherwise).
struct UrlLaunchResult {
    bool opened = false;
    QString error;
};
using UrlLauncher = std::function<UrlLaunchResult(const QUrl& url)>;

// One native edition offered by the dialog.
struct DownloadEdition {
    QString key; // "windows" or "android"; names the card's widgets
    QString title;
    QString badge;
    QString description;
    QString buttonLabel;
    QString fileName;
    QString platformLabel;
    QString glyph;
    QColor tile;
    QColor accent;
};

class DownloadAppModal : public QDialog, public LiveView {
    Q_OBJECT
public:
    // `context` is the screen that opens the dialog; it receives the download's error messages.
    DownloadAppModal(const QString& serverUrl, QWidget* context);

    QString serverUrl() const { return m_serverUrl; }
    static const QList<DownloadEdition>& editions();

    // The download address of a file: the base is the server address trimmed, or the API
    // client's current base when that is blank; one trailing "/" is dropped.
    QString _buildDownloadUrl(const QString& fileName) const;
    static QString buildDownloadUrl(const QString& serverUrl, const QString& fileName);

    // Opens the address with the URL launcher; only http and https addresses are handed over.
    // Failures are reported on `context` while it is still there.
    static void _triggerDownload(QWidget* context, const QString& address, const QString& platformLabel);

    // The launcher used for downloads (the desktop's default handler unless replaced); passing
    // an empty function restores the default.
    static void setUrlLauncher(UrlLauncher launcher);
    static UrlLauncher urlLauncher();

    void refreshView() override;

private:
    QWidget* _buildOptionCard(const DownloadEdition& edition);
    void onDownloadPressed(const DownloadEdition& edition);

    QString m_serverUrl;
    QPointer<QWidget> m_context;
    QFrame* m_iconTile = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_intro = nullptr;
    QList<QFrame*> m_cards;
    QList<QPushButton*> m_downloadButtons;
    QPushButton* m_closeButton = nullptr;
};

// Opens the download dialog over `context` and returns at once (the dialog closes itself).
DownloadAppModal* showDownloadAppDialog(QWidget* context, const QString& serverUrl);

// The sign-in screen's advertisement of both editions; both of its buttons open the dialog.
class DownloadAppsHeroBanner : public QFrame, public LiveView {
    Q_OBJECT
public:
    explicit DownloadAppsHeroBanner(const QString& serverUrl, QWidget* parent = nullptr);

    QString serverUrl() const { return m_serverUrl; }
    void setServerUrl(const QString& serverUrl) { m_serverUrl = serverUrl; }

    void refreshView() override;

private:
    QString m_serverUrl;
    QFrame* m_iconTile = nullptr;
    QLabel* m_iconGlyph = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_windowsButton = nullptr;
    QPushButton* m_androidButton = nullptr;
};

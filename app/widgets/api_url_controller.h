#pragma once
// The one server-address text the shell owns for the whole run and shares with the sign-in gate,
// its server settings dialog, the setup gate and the download dialog.
#include <QObject>
#include <QString>

class ApiUrlController : public QObject {
    Q_OBJECT
public:
    explicit ApiUrlController(const QString& text = QString(), QObject* parent = nullptr) : QObject(parent), m_text(text) {}
    // The local fall-back address: plain http to "localhost", path "/kestrova_backend".
    static QString localBaseUrl()
    {
        return localOverride().isEmpty() ? QStringLiteral("http://localhost/kestrova_backend") : localOverride();
    }
    // Tests point the fall-back at their own loopback server; an empty text restores the default.
    static void setLocalBaseUrlForTesting(const QString& address) { localOverride() = address; }

    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit changed(m_text);
    }
signals:
    void changed(const QString& text);

private:
    static QString& localOverride()
    {
        static QString address;
        return address;
    }

    QString m_text;
};

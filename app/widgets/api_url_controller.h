#pragma once
// The one server-address text the shell owns for the whole run and shares with the sign-in gate,
// its server settings dialog, the setup gate and the download dialog.
#include <QObject>
#include <QString>

class ApiUrlController : public QObject {
    Q_OBJECT
public:
    explicit ApiUrlController(const QString& text = QString(), QObject* parent = nullptr) : QObject(parent), m_text(text) {}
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
    QString m_text;
};

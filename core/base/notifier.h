#pragma once
// An observable text value: listeners hear `changed` after every change of the value.
#include <QObject>
#include <QString>

class Notifier : public QObject {
    Q_OBJECT
public:
    explicit Notifier(const QString& initial, QObject* parent = nullptr) : QObject(parent), m_value(initial) {}
    QString value() const { return m_value; }
    void setValue(const QString& v)
    {
        if (v == m_value)
            return;
        m_value = v;
        emit changed(m_value);
    }
signals:
    void changed(const QString& value);

private:
    QString m_value;
};

#pragma once
// The view of a key the router does not know: one centred text in the default style.
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

class FallbackView : public QWidget {
    Q_OBJECT
public:
    explicit FallbackView(const QString& text = QString(), QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("fallbackView"));
        auto* layout = new QVBoxLayout(this);
        m_label = new QLabel(text.isNull() ? tr("Coming Soon") : text, this);
        m_label->setObjectName(QStringLiteral("fallbackText"));
        m_label->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_label);
    }
    void setArguments(const QString& text) { m_label->setText(text); }
    QString text() const { return m_label->text(); }

private:
    QLabel* m_label;
};

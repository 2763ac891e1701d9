#pragma once
// A push button that can turn busy: while busy it is disabled and shows a small spinner in
// place of its icon and label, which come back unchanged when it turns idle again.
#include <QIcon>
#include <QPushButton>

class Spinner;

class BusyButton : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString& label = QString(), QWidget* parent = nullptr);

    // The label and icon shown while idle; while busy they are kept and applied afterwards.
    void setLabel(const QString& label);
    QString label() const { return m_label; }
    void setIdleIcon(const QIcon& icon);
    void setSpinnerColor(const QColor& color);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();
    QString m_label;
    QIcon m_icon;
    bool m_busy = false;
    Spinner* m_spinner = nullptr;
};

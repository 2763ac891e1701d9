/*
 * Push button that swaps its label and icon for a centred Spinner while busy. The idle label and
 * icon are kept in m_label and m_icon, so setters called while busy only store the new values and
 * setBusy(false) brings them back.
 */
#include "widgets/busy_button.h"

#include "widgets/spinner.h"

BusyButton::BusyButton(const QString& label, QWidget* parent) : QPushButton(label, parent), m_label(label)
{
    m_spinner = new Spinner(16, this);
    m_spinner->setObjectName(QStringLiteral("buttonSpinner"));
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->hide();
}

void BusyButton::setLabel(const QString& label)
{
    m_label = label;
    if (!m_busy)
        setText(label);
}

void BusyButton::setIdleIcon(const QIcon& icon)
{
    m_icon = icon;
    if (!m_busy)
        setIcon(icon);
}

void BusyButton::setSpinnerColor(const QColor& color) { m_spinner->setColor(color); }

void BusyButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    // Keep the idle size while the label is hidden, so the layout does not jump.
    if (busy)
        setMinimumSize(sizeHint());
    else
        setMinimumSize(0, 0);
    // sizeHint was taken above while the label was still shown; taken after setText, it would
    // measure an empty button.
    m_busy = busy;
    setEnabled(!busy);
    setText(busy ? QString() : m_label);
    setIcon(busy ? QIcon() : m_icon);
    m_spinner->setVisible(busy);
    placeSpinner();
}

void BusyButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void BusyButton::placeSpinner()
{
    const QSize s = m_spinner->size();
    // The spinner is centred by integer halves: a 120×36 button with a 16×16 spinner puts it at
    // (52, 10).
    m_spinner->move((width() - s.width()) / 2, (height() - s.height()) / 2);
}

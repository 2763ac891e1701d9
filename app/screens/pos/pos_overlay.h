#pragma once
// A counter dialog: a panel over a dimmed copy of the window it opens in. A click outside the
// panel or Escape closes it like its cancel button; keys never leave it for the screen behind or
// the shell's shortcuts. It returns at once (open(), not exec()) and deletes itself when closed.
#include <QPointer>
#include <QWidget>

class QFrame;
class QVBoxLayout;

class PosOverlay : public QWidget {
    Q_OBJECT
public:
    explicit PosOverlay(QWidget* anchor);

    QFrame* panel() const { return m_panel; }
    QVBoxLayout* panelLayout() const { return m_panelLayout; }
    void setPanelSize(const QSize& size);
    // Shows the overlay and gives the focus to `focus` (or the panel).
    void open(QWidget* focus = nullptr);
    // Closes: accepted or not.
    void done(bool accepted);
    void reject() { done(false); }

signals:
    void finished(bool accepted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    QFrame* m_panel;
    QVBoxLayout* m_panelLayout;
    QPointer<QWidget> m_previousFocus;
    QSize m_panelSize{360, 220};
    bool m_pressOutside = false;
    bool m_done = false;
};

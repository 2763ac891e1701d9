#pragma once
// A bottom sheet over the main window: a dimmed scrim covers the whole window and a panel holding
// the caller's content slides up from the bottom edge. With the centred placement the same sheet
// is a dialog in the middle of the window (the dialogs that close on an outside click). A click on the scrim (outside the panel) or
// Escape closes the sheet, unless the caller has blocked closing (for example while a request it
// started is under way); the caller can always close it itself with done().
//
// The sheet is a child of the window, so nothing under it takes clicks while it is open, and it
// follows the window's size. It deletes itself (and its content) once closed; `finished` carries
// the result handed to done() (0 when closed from outside).
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QVBoxLayout;

class ModalSheet : public QWidget {
    Q_OBJECT
public:
    // The sheet covers `anchor`'s top-level window; the sheet takes ownership of `content`.
    explicit ModalSheet(QWidget* anchor, QWidget* content = nullptr);
    ~ModalSheet() override;

    enum class Placement { Bottom, Center };

    // Opens a sheet with this content over the anchor's window and returns it.
    static ModalSheet* open(QWidget* anchor, QWidget* content, qreal maxHeightFraction = 0.9);
    // Opens a centred dialog panel `width` wide (at most the window less a margin).
    static ModalSheet* openDialog(QWidget* anchor, QWidget* content, int width);
    // The sheet that holds `widget` (its nearest ModalSheet ancestor), or null.
    static ModalSheet* containing(QWidget* widget);

    void setPlacement(Placement placement);

    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    QWidget* panel() const { return m_panel; }

    // While false, outside clicks and Escape leave the sheet open; done() still closes it.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }

    // The panel is at most this fraction of the window's height (0.9 unless set) and, when a
    // maximum width is set, at most that wide (centred); otherwise it spans the window.
    void setMaxHeightFraction(qreal fraction);
    void setMaxPanelWidth(int width);

    // Slides the panel in. Call once, after the content is set.
    void present();
    // Sizes and places the panel again after its content's size hint changed (rows added or
    // removed); nothing before present().
    void refit();
    // Closes from outside (scrim click, Escape): ignored while closing is blocked.
    bool dismiss();
    // Closes whatever the blocking flag: slides the panel out, emits finished(result), deletes later.
    void done(int result = 0);

    bool isClosing() const { return m_closing; }
    // The panel's resting place inside the sheet.
    QRect panelTarget() const;

signals:
    void finished(int result);
    // An outside click or Escape was refused because closing is blocked.
    void dismissRefused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToHost();
    void place(bool animate);
    void applyStyle();

    QPointer<QWidget> m_host;
    QWidget* m_panel = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousFocus;
    QPropertyAnimation* m_animation = nullptr;
    qreal m_maxHeightFraction = 0.9;
    int m_maxPanelWidth = 0;
    Placement m_placement = Placement::Bottom;
    bool m_dismissible = true;
    bool m_presented = false;
    bool m_closing = false;
};

#pragma once
// The palette chooser: a modal panel over the application window with one tile per palette.
// Choosing a tile switches the palette at once; the chooser stays open and redraws itself.
#include "theme/app_theme_palette.h"
#include "widgets/live_view.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class DropShadow;

// One palette tile: drawn in its own palette's colours whatever the current palette is.
class QFontMetricsF;

class ThemeTile : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString paletteId READ paletteId CONSTANT)
    Q_PROPERTY(bool current READ isCurrent)
    Q_PROPERTY(QColor tileBackground READ tileBackground CONSTANT)
    Q_PROPERTY(QColor nameColor READ nameColor CONSTANT)
    Q_PROPERTY(QColor arabicNameColor READ arabicNameColor CONSTANT)
    Q_PROPERTY(QColor borderColor READ borderColor)
    Q_PROPERTY(qreal borderWidth READ borderWidth)
public:
    explicit ThemeTile(const AppThemePalette& palette, QWidget* parent = nullptr);

    QString paletteId() const { return m_palette.id; }
    bool isCurrent() const { return m_current; }
    // Marks the tile as the current one; the change is animated unless `animate` is false.
    void setCurrent(bool current, bool animate = true);

    QColor tileBackground() const;
    QColor nameColor() const;
    QColor arabicNameColor() const;
    // The border once any animation has finished: 2.5 in the accent when current, else 1 in the border.
    QColor borderColor() const;
    qreal borderWidth() const;

    // The English name as drawn: one line, or two when one is too narrow for it.
    QStringList nameLines() const;
    // The other language's name as the smaller line shows it (on two lines when long).
    QStringList otherNameLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QStringList nameLines(const QFontMetricsF& metrics, qreal width) const;

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double kAspectRatio = 1.8;
    static constexpr int kAnimationMs = 200;

signals:
    void chosen(const QString& paletteId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyProgress(qreal t);

    AppThemePalette m_palette;
    bool m_current = false;
    bool m_pressed = false;
    qreal m_progress = 0.0; // 0 = plain tile, 1 = current tile
    QVariantAnimation* m_animation = nullptr;
    DropShadow* m_shadow = nullptr;
};

class ThemeSelectionDialog : public QWidget, public LiveView {
    Q_OBJECT
public:
    // Covers the parent's window (the active window when null; a window of its own when there is none).
    explicit ThemeSelectionDialog(QWidget* parent = nullptr);
    ~ThemeSelectionDialog() override;

    // Shows the chooser over its window and takes the keyboard focus.
    void open();
    // Recolours the panel and moves the check mark to the current palette.
    void refreshView() override;

    ThemeTile* tile(const QString& paletteId) const;
    QWidget* panel() const { return m_panel; }

    static constexpr int kMaxContentWidth = 580;
    static constexpr int kPadding = 24;
    static constexpr int kGridSpacing = 12;
    static constexpr int kColumns = 3;

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void build();
    void layoutPanel();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_previousFocus;
    bool m_overlay = true;
    bool m_pressOutside = false;
    QWidget* m_panel = nullptr;
    QWidget* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QToolButton* m_close = nullptr;
    QWidget* m_topDivider = nullptr;
    QWidget* m_bottomDivider = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_done = nullptr;
    QList<ThemeTile*> m_tiles;
};

#pragma once
// The brand mark (a logo tile with an optional wordmark) and the showcase panel of the sign-in
// screen's wide layout.
#include "widgets/live_view.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class DropShadow;
class DownloadAppsHeroBanner;

// The square logo tile: the logo image clipped to a rounded square, or, when the image cannot be
// loaded, a blue diagonal gradient with a white chart glyph.
class BrandLogoTile : public QWidget {
    Q_OBJECT
public:
    BrandLogoTile(qreal size, QWidget* parent = nullptr);
    qreal cornerRadius() const { return 0.22 * m_size; }
    bool showsImage() const { return !m_image.isNull(); }
    void setShadowColor(const QColor& accent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_size;
    QImage m_image;
    QPointer<DropShadow> m_shadow;
};

class BrandLogo : public QWidget, public LiveView {
    Q_OBJECT
public:
    explicit BrandLogo(qreal size = 42, bool showWordmark = true, QWidget* parent = nullptr);

    qreal cornerRadius() const { return m_tile->cornerRadius(); }
    bool showsImage() const { return m_tile->showsImage(); }
    BrandLogoTile* tile() const { return m_tile; }

    // Where the logo image is read from (":/assets/kv_logo.png" unless changed).
    static QString logoAssetPath();
    static void setLogoAssetPath(const QString& path);

    void refreshView() override;

private:
    bool m_showWordmark;
    BrandLogoTile* m_tile = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_tagline = nullptr;
};

// The left side of the wide sign-in layout: badge, headline, feature rows and the download
// banner. Its texts follow the language.
class HeroShowcase : public QFrame, public LiveView {
    Q_OBJECT
public:
    explicit HeroShowcase(const QString& serverUrl, QWidget* parent = nullptr);

    DownloadAppsHeroBanner* banner() const { return m_banner; }

    // One feature row: an icon tile, then the title above the wrapping description.
    static QWidget* buildPillarRow(const QString& glyph, const QColor& tileColor, const QColor& iconColor,
                                   const QString& description, const QString& title);

    void refreshView() override;

private:
    QLabel* m_badge = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_paragraph = nullptr;
    QList<QWidget*> m_pillars;
    DownloadAppsHeroBanner* m_banner = nullptr;
};

/*
 * Draws the brand tile and wordmark, and builds the showcase panel of the wide sign-in layout.
 * BrandLogoTile reads its image once, from the path held in a function-local static. It paints
 * that image clipped to a rounded square with a drop shadow, or a gradient with a chart glyph when
 * loading fails. BrandLogo puts the tile beside the name, badge and tagline labels. HeroShowcase
 * stacks a badge, a headline, a paragraph, one row per kPillars entry and the download banner. In
 * both classes the constructor only builds the widgets and refreshView sets every text, font and
 * colour, so calling refreshView again re-applies them.
 */
#include "widgets/brand_logo.h"

#include "theme/app_theme.h"
#include "widgets/style_kit.h"
#include "widgets/download_app_dialog.h"
#include "widgets/drop_shadow.h"
#include "widgets/gate_style.h"

#include <QHBoxLayout>
#include <iterator>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace GateStyle;

namespace {
// The path lives in a function-local static, so it exists before its first use; setLogoAssetPath
// writes into it.
QString& assetPath()
{
    static QString path = QStringLiteral(":/assets/kv_logo.png");
    return path;
}
} // namespace

// ---------------------------------------------------------------------------------------------

BrandLogoTile::BrandLogoTile(qreal size, QWidget* parent) : QWidget(parent), m_size(size)
{
    setObjectName(QStringLiteral("brandLogoTile"));
    const int edge = qRound(size);
    setFixedSize(edge, edge);
    // The image is read only here, so changing the path afterwards affects only tiles built later.
    m_image.load(BrandLogo::logoAssetPath());
    m_shadow = DropShadow::attach(this);
    m_shadow->setOffset(QPointF(0, 4));
    m_shadow->setBlurRadius(14);
    // The shadow's corners follow the tile: a size of 42 gives a radius of 0.22 × 42 = 9.24.
    m_shadow->setCornerRadius(cornerRadius());
}

void BrandLogoTile::setShadowColor(const QColor& accent)
{
    // m_shadow is a QPointer, so once the shadow has been destroyed this call does nothing.
    if (m_shadow)
        m_shadow->setColor(withAlpha(accent, 0.12));
}

void BrandLogoTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset puts the 1-pixel outline drawn at the end on pixel centres, inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = cornerRadius();
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);

    // The clip covers only the fill. The outline is drawn after restore, unclipped, so its outer
    // half is not cut off.
    p.save();
    p.setClipPath(shape);
    if (!m_image.isNull()) {
        // White goes under the image so that its transparent parts show white rather than the
        // parent.
        p.fillPath(shape, Qt::white);
        // The image is fitted without distortion and centred: a 200×100 image in a 41×41 square
        // becomes 41×20.5, leaving 10.25 empty above and below.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        const QRectF target(r.center().x() - scaled.width() / 2, r.center().y() - scaled.height() / 2, scaled.width(),
                            scaled.height());
        p.drawImage(target, m_image);
    } else {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0.0, QColor(0xFF0F172Au));
        g.setColorAt(0.5, QColor(0xFF1E3A8Au));
        g.setColorAt(1.0, QColor(0xFF2563EBu));
        p.fillPath(shape, g);
        // A white chart glyph, half the tile's edge, in its centre: three rising bars on a base line.
        const qreal icon = 0.5 * m_size;
        const QRectF box(r.center().x() - icon / 2, r.center().y() - icon / 2, icon, icon);
        // Each bar is a fifth of the glyph wide. The bars start 0.5, 2 and 3.5 bar widths from the
        // left edge, so the last one ends at 4.5 bars, 90% of the way across.
        const qreal bar = icon / 5;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal heights[] = {0.45, 0.7, 0.95};
        for (int i = 0; i < 3; ++i) {
            // Each height is a share of the glyph minus a 0.6-bar gap at the bottom. For size 42
            // (icon 21, bar 4.2), the first bar is (21 − 2.52) × 0.45 ≈ 8.3 high.
            const qreal h = (icon - bar * 0.6) * heights[i];
            const qreal x = box.left() + bar * 0.5 + i * bar * 1.5;
            p.drawRoundedRect(QRectF(x, box.bottom() - bar * 0.6 - h, bar, h), bar * 0.2, bar * 0.2);
        }
        // The base line is 0.4 bar tall and sits at the very bottom, leaving a 0.2-bar gap under
        // the bars.
        p.drawRect(QRectF(box.left(), box.bottom() - bar * 0.4, icon, bar * 0.4));
    }
    p.restore();
    p.setPen(QPen(QColor(0xFFE2E8F0u), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// ---------------------------------------------------------------------------------------------

QString BrandLogo::logoAssetPath() { return assetPath(); }
// Tiles that already exist keep the image they loaded.
void BrandLogo::setLogoAssetPath(const QString& path) { assetPath() = path; }

BrandLogo::BrandLogo(qreal size, bool showWordmark, QWidget* parent)
    : QWidget(parent), m_showWordmark(showWordmark)
{
    setObjectName(QStringLiteral("brandLogo"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    m_tile = new BrandLogoTile(size, this);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    // Without showWordmark only the tile is built, and m_name, m_badge and m_tagline stay null.
    if (showWordmark) {
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->setAlignment(Qt::AlignVCenter);
        auto* first = new QHBoxLayout;
        first->setSpacing(8);
        m_name = new QLabel(QStringLiteral("Kestrova"), this);
        m_name->setObjectName(QStringLiteral("brandWordmark"));
        m_badge = new QLabel(this);
        m_badge->setObjectName(QStringLiteral("brandBadge"));
        m_badge->setContentsMargins(6, 2, 6, 2);
        first->addWidget(m_name);
        first->addWidget(m_badge, 0, Qt::AlignVCenter);
        first->addStretch(1);
        m_tagline = new QLabel(this);
        m_tagline->setObjectName(QStringLiteral("brandTagline"));
        col->addLayout(first);
        col->addWidget(m_tagline);
        row->addLayout(col);
    }
    // The Maximum horizontal policy stops the logo from growing wider than its size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    refreshView();
}

void BrandLogo::refreshView()
{
    m_tile->setShadowColor(AppTheme::accent());
    // Without a wordmark the labels were never created, so only the shadow can be updated.
    if (!m_showWordmark)
        return;
    m_badge->setText(tr("CLOUD ERP"));
    m_tagline->setText(tr("ENTERPRISE ACCOUNTING & MULTI-BRANCH RETAIL"));
    styleLabel(m_name, displayFont(20, 800), AppTheme::textPrimary());
    m_badge->setFont(displayFont(9, 800));
    // The badge colours come from a style sheet keyed to its object name, so they apply to that
    // label alone.
    m_badge->setStyleSheet(QStringLiteral("#brandBadge { color:#FFFFFF; background:%1; border-radius:4px; }")
                               .arg(rgba(QColor(0xFF2563EBu))));
    // Small capitals: the muted shade deepened until it reads on the header and the page.
    styleLabel(m_tagline, displayFont(9.5, 700, 1.2),
               StyleKit::legibleOn(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()), AppTheme::background()));
}

// ---------------------------------------------------------------------------------------------

namespace {
// One feature of the showcase. The title and description are marked with QT_TRANSLATE_NOOP under
// the HeroShowcase context and translated with tr() where they are used, so the array holds the
// source texts.
struct Pillar {
    const char16_t* glyph;
    QRgb tile;
    QRgb icon;
    const char* title;
    const char* description;
};
const Pillar kPillars[] = {
    {u"\u2302", 0xFFE8F0FE, 0xFF1A73E8, QT_TRANSLATE_NOOP("HeroShowcase", "Multi-Store Inventory & Stock Transfers"),
     QT_TRANSLATE_NOOP("HeroShowcase", "Real-time stock ledger per branch with automated inter-branch transfers and "
                                       "store-level VAT TRN invoicing.")},
    {u"\u2328", 0xFFE6F4EA, 0xFF1E8E3E, QT_TRANSLATE_NOOP("HeroShowcase", "High-Throughput Retail POS Terminals"),
     QT_TRANSLATE_NOOP("HeroShowcase", "Optimized touch screen cashier, barcode scanning, split payments, and instant "
                                       "thermal receipt generation.")},
    {u"\u25A6", 0xFFF3E8FD, 0xFF8430CE, QT_TRANSLATE_NOOP("HeroShowcase", "Multi-Firm Entity Management"),
     QT_TRANSLATE_NOOP("HeroShowcase", "Isolate distinct corporate firms and retail companies with multi-currency "
                                       "(AED, USD, SAR) consolidation.")},
};
} // namespace

QWidget* HeroShowcase::buildPillarRow(const QString& glyph, const QColor& tileColor, const QColor& iconColor,
                                      const QString& description, const QString& title)
{
    // The row is built without a parent and the caller reparents it. Its labels are found later by
    // object name, so those names must not change.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("showcasePillar"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* tile = new QLabel(glyph, row);
    tile->setObjectName(QStringLiteral("showcasePillarTile"));
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFont(bodyFont(18, 700));
    // The icon colour is passed through legibleOn against the tile colour, so the glyph stays
    // readable on its tile.
    tile->setStyleSheet(QStringLiteral("#showcasePillarTile { color:%1; background:%2; border-radius:9px; }")
                            .arg(rgba(StyleKit::legibleOn(iconColor, tileColor)), rgba(tileColor)));
    l->addWidget(tile, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(3);
    auto* t = new QLabel(title, row);
    t->setObjectName(QStringLiteral("showcasePillarTitle"));
    t->setWordWrap(true);
    auto* d = new QLabel(description, row);
    d->setObjectName(QStringLiteral("showcasePillarDescription"));
    d->setWordWrap(true);
    col->addWidget(t);
    col->addWidget(d);
    l->addLayout(col, 1);
    return row;
}

HeroShowcase::HeroShowcase(const QString& serverUrl, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("heroShowcase"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(32, 32, 32, 32);
    col->setSpacing(18);

    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("showcaseBadge"));
    m_badge->setContentsMargins(12, 5, 12, 5);
    col->addWidget(m_badge, 0, Qt::AlignLeading);

    m_headline = new QLabel(this);
    m_headline->setObjectName(QStringLiteral("showcaseHeadline"));
    m_headline->setWordWrap(true);
    col->addWidget(m_headline);

    m_paragraph = new QLabel(this);
    m_paragraph->setObjectName(QStringLiteral("showcaseParagraph"));
    m_paragraph->setWordWrap(true);
    col->addWidget(m_paragraph);

    for (const Pillar& p : kPillars) {
        // buildPillarRow takes the description before the title.
        QWidget* row = buildPillarRow(QString::fromUtf16(p.glyph), QColor(p.tile), QColor(p.icon),
                                      tr(p.description), tr(p.title));
        // Reparented to the panel so it is destroyed with it, and kept in m_pillars for
        // refreshView.
        row->setParent(this);
        m_pillars << row;
        col->addWidget(row);
    }

    m_banner = new DownloadAppsHeroBanner(serverUrl, this);
    col->addWidget(m_banner);

    col->addStretch(1);
    refreshView();
}

void HeroShowcase::refreshView()
{
    const QColor accent = AppTheme::accent();
    AppTheme::cardDecoration().applyTo(this);
    // Because tr() is called here, each call picks up the translation that is current at that
    // moment.
    m_badge->setText(QStringLiteral("\u2714  ") + tr("ENTERPRISE MULTI-BRANCH CLOUD ERP"));
    StyleKit::setParagraph(m_headline, tr("Unified Accounting & Retail Terminal Architecture"));
    StyleKit::setParagraph(m_paragraph, tr("Connect retail outlets, central logistics warehouses, touch POS counters, and "
                                           "statutory tax reporting into a single cloud-backed financial operating system."));
    // Only rows that have a kPillars entry are updated, so index i always names the same feature.
    // The labels are reached by the object names set in buildPillarRow.
    for (int i = 0; i < m_pillars.size() && i < int(std::size(kPillars)); ++i) {
        m_pillars[i]->findChild<QLabel*>(QStringLiteral("showcasePillarTitle"))->setText(tr(kPillars[i].title));
        StyleKit::setParagraph(m_pillars[i]->findChild<QLabel*>(QStringLiteral("showcasePillarDescription")),
                               tr(kPillars[i].description));
    }
    m_badge->setFont(bodyFont(10, 800));
    // The badge text colour is checked against what the badge actually shows, which is the accent
    // at 8% over the surface, not the bare surface.
    m_badge->setStyleSheet(QStringLiteral("#showcaseBadge { color:%1; background:%2; border:1px solid %3; border-radius:12px; }")
                               .arg(rgba(StyleKit::legibleOn(accent, StyleKit::over(accent, 0.08, AppTheme::surface()))),
                                    rgba(withAlpha(accent, 0.08)), rgba(withAlpha(accent, 0.25))));
    styleLabel(m_headline, displayFont(28, 900), AppTheme::textPrimary());
    styleLabel(m_paragraph, bodyFont(13.5), AppTheme::textSecondary());
    for (QWidget* row : m_pillars) {
        styleLabel(row->findChild<QLabel*>(QStringLiteral("showcasePillarTitle")), bodyFont(13.5, 700), AppTheme::textPrimary());
        auto* d = row->findChild<QLabel*>(QStringLiteral("showcasePillarDescription"));
        // Descriptions use the muted shade, passed through legibleOn so they read on the surface.
        styleLabel(d, bodyFont(12), StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()));
    }
}

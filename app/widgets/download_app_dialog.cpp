/*
 * Builds a modal dialog with one card for each download edition, and a banner whose buttons open
 * that dialog. A card's button builds the address from the server URL, or from the API client's
 * current base when that is blank, closes the dialog, then hands the address to a replaceable
 * launcher only when it is an http or https address, reporting failures through transient
 * messages. Construction builds the widgets and refreshView then applies the theme's fonts and
 * colours, finding card parts again by object names derived from the edition key. The launcher
 * sits in one static slot that every dialog reads.
 */
#include "widgets/download_app_dialog.h"

#include "services/api_client.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/gate_style.h"
#include "widgets/transient_messages.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using namespace GateStyle;

namespace {

// The default launcher: opened is what QDesktopServices reports, and it never supplies an error
// text.
UrlLaunchResult openWithDesktop(const QUrl& url) { return {QDesktopServices::openUrl(url), QString()}; }

// A function-local static, created on first use; setUrlLauncher writes it and urlLauncher reads
// it, so a replacement holds for every later dialog.
UrlLauncher& launcherSlot()
{
    static UrlLauncher launcher = openWithDesktop;
    return launcher;
}

// A square tile holding a glyph, tinted with `tint`.
QFrame* glyphTile(const QString& objectName, const QString& glyph, int edge, QLabel** glyphLabel)
{
    // The caller gives the tile its colours; the glyph label is named after the tile plus "Glyph",
    // and is handed back through glyphLabel only when that pointer is not null.
    auto* tile = new QFrame;
    tile->setObjectName(objectName);
    tile->setFixedSize(edge, edge);
    auto* l = new QVBoxLayout(tile);
    l->setContentsMargins(0, 0, 0, 0);
    auto* g = new QLabel(glyph, tile);
    g->setObjectName(objectName + QStringLiteral("Glyph"));
    g->setAlignment(Qt::AlignCenter);
    l->addWidget(g);
    if (glyphLabel)
        *glyphLabel = g;
    return tile;
}

// A table's English text, marked for translation where it is shown.
QString editionEnglish(const char* english) { return QString::fromUtf8(english); }
// The edition's English text in the current language.
QString editionShown(const QString& english) { return DownloadAppModal::tr(english.toUtf8().constData()); }

} // namespace

// ---------------------------------------------------------------------------------------------
// The dialog

const QList<DownloadEdition>& DownloadAppModal::editions()
{
    // Built once on first call. QT_TRANSLATE_NOOP only marks the English for extraction, so the
    // static table holds English and editionShown translates each text when a card is built.
    static const QList<DownloadEdition> list = {
        {QStringLiteral("windows"), editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Windows Desktop Edition (64-bit)")),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Recommended for Accountants & Back-Office")),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Full keyboard shortcuts (F1-F8, Shift, Ctrl), fast split-screen "
                                                   "entry, multi-windowing, and direct local database syncing.")),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Download for Windows (.zip)")), QStringLiteral("Kestrova_Windows.zip"),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Windows App")), QStringLiteral("\u229E"), QColor(0xFFE8F0FEu), QColor(0xFF1A73E8u)},
        {QStringLiteral("android"), editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Android Tablet & Smartphone (APK)")),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Recommended for POS Cashiers & Van Sales")),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Touch POS interface, camera barcode scanning, offline invoice "
                                                   "drafts, and Bluetooth/WiFi thermal printer pairing.")),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Download Android APK (.apk)")), QStringLiteral("Kestrova_Android.apk"),
         editionEnglish(QT_TRANSLATE_NOOP("DownloadAppModal", "Android APK")), QStringLiteral("\u2630"), QColor(0xFFE6F4EAu), QColor(0xFF1E8E3Eu)},
    };
    return list;
}

// Parented to the context's window, which owns the dialog; the context itself is kept apart for
// reporting after a download is pressed.
DownloadAppModal::DownloadAppModal(const QString& serverUrl, QWidget* context)
    : QDialog(context ? context->window() : nullptr), m_serverUrl(serverUrl), m_context(context)
{
    setObjectName(QStringLiteral("downloadAppDialog"));
    setWindowTitle(tr("Download Native Applications"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 24, 24, 16);
    root->setSpacing(14);
    // The wrapped texts' height follows the fixed width: the dialog takes the height they need,
    // whatever the window system first gives a new window.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The fixed width of 520 is what gives the wrapped intro and descriptions a definite height
    // for the fixed-size layout.
    auto* content = new QWidget(this);
    content->setFixedWidth(520);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    // No glyph label is handed back here; refreshView finds it again with findChild on the tile.
    m_iconTile = glyphTile(QStringLiteral("downloadDialogIcon"), QStringLiteral("\u2B07"), 40, nullptr);
    titleRow->addWidget(m_iconTile, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new QLabel(tr("Download Native Applications"));
    m_title->setObjectName(QStringLiteral("downloadDialogTitle"));
    m_subtitle = new QLabel(tr("Kestrova (K&V) Cloud ERP Client Suites"));
    m_subtitle->setObjectName(QStringLiteral("downloadDialogSubtitle"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titleRow->addLayout(titles, 1);
    col->addLayout(titleRow);

    m_intro = new QLabel(tr("Running native software provides maximum speed, offline data redundancy, direct "
                            "barcode scanner hardware integration, and POS thermal printer connectivity."));
    m_intro->setObjectName(QStringLiteral("downloadDialogIntro"));
    StyleKit::setParagraph(m_intro, m_intro->text());
    m_intro->setWordWrap(true);
    col->addWidget(m_intro);

    // Each call also appends the card and its button to m_cards and m_downloadButtons, which
    // refreshView walks.
    for (const DownloadEdition& edition : editions())
        col->addWidget(_buildOptionCard(edition));
    root->addWidget(content);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_closeButton = new QPushButton(tr("Close"));
    m_closeButton->setObjectName(QStringLiteral("downloadCloseButton"));
    m_closeButton->setProperty("variant", QStringLiteral("text"));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(m_closeButton);
    root->addLayout(actions);

    // Must come after every widget exists, since it styles m_iconTile, the labels and every card.
    refreshView();
}

QWidget* DownloadAppModal::_buildOptionCard(const DownloadEdition& edition)
{
    // For the key "windows" the prefix is "downloadWindows", giving "downloadWindowsCard",
    // "downloadWindowsTitle" and so on; refreshView recovers the prefix by cutting "Card".
    const QString prefix = QStringLiteral("download") + edition.key.left(1).toUpper() + edition.key.mid(1);
    auto* card = new QFrame;
    card->setObjectName(prefix + QStringLiteral("Card"));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    QLabel* glyph = nullptr;
    QFrame* tile = glyphTile(prefix + QStringLiteral("Tile"), edition.glyph, 40, &glyph);
    // The tile and its glyph take the edition's fixed colours, not the theme's, and refreshView
    // does not restyle them.
    styleBox(tile, edition.tile, Qt::transparent, 8, 0);
    styleLabel(glyph, bodyFont(20, 700), edition.accent);
    head->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(editionShown(edition.title));
    title->setObjectName(prefix + QStringLiteral("Title"));
    auto* badge = new QLabel(editionShown(edition.badge));
    badge->setObjectName(prefix + QStringLiteral("Badge"));
    // The accent is kept on the label so refreshView can recompute a readable badge colour against
    // the current card fill.
    badge->setProperty("editionAccent", edition.accent);
    styleLabel(badge, bodyFont(10, 700), edition.accent);
    texts->addWidget(title);
    texts->addWidget(badge);
    head->addLayout(texts, 1);
    l->addLayout(head);

    auto* description = new QLabel(editionShown(edition.description));
    description->setObjectName(prefix + QStringLiteral("Description"));
    StyleKit::setParagraph(description, description->text());
    description->setWordWrap(true);
    l->addWidget(description);

    auto* button = new QPushButton(QStringLiteral("\u2B07  ") + editionShown(edition.buttonLabel));
    button->setObjectName(prefix + QStringLiteral("Button"));
    button->setProperty("fileName", edition.fileName);
    // The edition is captured by value, so the handler has its own copy however long the button
    // lives.
    connect(button, &QPushButton::clicked, this, [this, edition] { onDownloadPressed(edition); });
    l->addWidget(button);

    m_cards << card;
    m_downloadButtons << button;
    return card;
}

void DownloadAppModal::onDownloadPressed(const DownloadEdition& edition)
{
    // Address and context are taken before accept() closes the dialog, and are passed on as
    // arguments rather than read from members afterwards.
    const QString address = _buildDownloadUrl(edition.fileName);
    QPointer<QWidget> context = m_context;
    accept();
    _triggerDownload(context, address, edition.platformLabel);
}

QString DownloadAppModal::_buildDownloadUrl(const QString& fileName) const { return buildDownloadUrl(m_serverUrl, fileName); }

QString DownloadAppModal::buildDownloadUrl(const QString& serverUrl, const QString& fileName)
{
    QString base = serverUrl.trimmed();
    if (base.isEmpty())
        base = ApiClient::currentBaseUrl();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/downloads/") + fileName;
}

void DownloadAppModal::_triggerDownload(QWidget* context, const QString& address, const QString& platformLabel)
{
    // Checked after the launcher returns: if the context widget was destroyed meanwhile, no
    // message is shown.
    QPointer<QWidget> screen = context;
    // Strict parsing leaves a malformed address invalid, so it fails the web-address test instead
    // of being corrected.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    UrlLaunchResult result;
    // Only web addresses are handed to the system: another scheme (file:, a custom handler) taken
    // from a typed server address could start a local program.
    const bool webAddress =
        url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    if (webAddress)
    {
        try {
            // An exception from a custom launcher becomes a failed result carrying the exception's
            // text.
            result = urlLauncher()(url);
        } catch (const std::exception& e) {
            result = {false, QString::fromLocal8Bit(e.what())};
        }
    }
    // A result with opened true and no error shows nothing at all.
    if (!screen)
        return;
    if (!result.error.isEmpty())
        TransientMessages::instance().showError(
            tr("Error downloading %1: %2").arg(AppLocale::isolated(editionShown(platformLabel)), result.error));
    else if (!result.opened && !webAddress)
        TransientMessages::instance().showError(tr("Could not open download URL: %1. Only web addresses (http or https) are opened: check the server address.")
                                                    .arg(AppLocale::leftToRight(address)));
    else if (!result.opened) {
        // No program here opens web addresses (no browser is set up): the address goes to the
        // clipboard, so it can be opened on a browser of this or another computer.
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(address);
        // Shown after the clipboard is filled, so the message's claim holds whenever a clipboard
        // exists.
        TransientMessages::instance().showError(tr("Could not open download URL: %1. No web browser opened it; the address is on the clipboard to open in a browser.")
                                                    .arg(AppLocale::leftToRight(address)));
    }
}

void DownloadAppModal::setUrlLauncher(UrlLauncher launcher)
{
    // An empty launcher restores the desktop default, so the slot never holds an empty function
    // that urlLauncher would return.
    launcherSlot() = launcher ? std::move(launcher) : UrlLauncher(openWithDesktop);
}

// Returns a copy of the slot's current launcher.
UrlLauncher DownloadAppModal::urlLauncher() { return launcherSlot(); }

void DownloadAppModal::refreshView()
{
    const QColor accent = AppTheme::accent();
    // The id selector matches only the dialog itself, so the background does not spread to its
    // children.
    setStyleSheet(QStringLiteral("#downloadAppDialog { background:%1; }").arg(rgba(AppTheme::surface())));
    styleBox(m_iconTile, withAlpha(accent, 0.12), Qt::transparent, 10, 0);
    styleLabel(m_iconTile->findChild<QLabel*>(), bodyFont(20, 700), accent);
    styleLabel(m_title, displayFont(16, 700), AppTheme::textPrimary());
    // The muted and accent texts are deepened (or lifted) where they would read faintly on the
    // dialog or on its cards.
    styleLabel(m_subtitle, bodyFont(11), StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()));
    styleLabel(m_intro, bodyFont(12), AppTheme::textSecondary());
    const QColor cardFill = AppTheme::surfaceElevated();
    for (QFrame* card : m_cards) {
        styleBox(card, cardFill, AppTheme::border(), 12);
        // Cutting the four letters of "Card" from the object name gives back the prefix built in
        // _buildOptionCard.
        const QString prefix = card->objectName().chopped(4);
        if (auto* t = card->findChild<QLabel*>(prefix + QStringLiteral("Title")))
            styleLabel(t, bodyFont(13.5, 700), AppTheme::textPrimary());
        if (auto* d = card->findChild<QLabel*>(prefix + QStringLiteral("Description")))
            styleLabel(d, bodyFont(11), StyleKit::legibleOn(AppTheme::textMuted(), cardFill));
        if (auto* b = card->findChild<QLabel*>(prefix + QStringLiteral("Badge")))
            styleLabel(b, bodyFont(10, 700), StyleKit::legibleOn(b->property("editionAccent").value<QColor>(), cardFill));
    }
    for (QPushButton* b : m_downloadButtons)
        repolish(b);
}

DownloadAppModal* showDownloadAppDialog(QWidget* context, const QString& serverUrl)
{
    // open() shows the dialog window-modal and returns at once; with delete-on-close the dialog
    // frees itself when closed, so the returned pointer is good only until then.
    auto* dialog = new DownloadAppModal(serverUrl, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// ---------------------------------------------------------------------------------------------
// The banner

DownloadAppsHeroBanner::DownloadAppsHeroBanner(const QString& serverUrl, QWidget* parent)
    : QFrame(parent), m_serverUrl(serverUrl)
{
    setObjectName(QStringLiteral("downloadBanner"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_iconTile = glyphTile(QStringLiteral("downloadBannerIcon"), QStringLiteral("\u2750"), 36, &m_iconGlyph);
    row->addWidget(m_iconTile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("downloadBannerTitle"));
    m_subtitle = new QLabel;
    m_subtitle->setObjectName(QStringLiteral("downloadBannerSubtitle"));
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    col->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_windowsButton = new QPushButton;
    m_windowsButton->setObjectName(QStringLiteral("bannerWindowsButton"));
    m_androidButton = new QPushButton;
    m_androidButton->setObjectName(QStringLiteral("bannerAndroidButton"));
    for (QPushButton* b : {m_windowsButton, m_androidButton}) {
        b->setProperty("variant", QStringLiteral("outlined"));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Both buttons open the same dialog, with the banner as context for any later message;
        // neither picks an edition.
        connect(b, &QPushButton::clicked, this, [this] { showDownloadAppDialog(this, m_serverUrl); });
        buttons->addWidget(b, 1);
    }
    col->addLayout(buttons);
    // Texts are set only in refreshView, so it must run once here before the banner is shown.
    refreshView();
}

void DownloadAppsHeroBanner::refreshView()
{
    const QColor accent = AppTheme::accent();
    // Setting the texts here rather than in the constructor lets a later refreshView call
    // translate them again.
    m_title->setText(tr("Dedicated Desktop & Mobile Editions"));
    StyleKit::setParagraph(m_subtitle, tr("Download native apps for high-speed offline accounting & retail POS"));
    m_windowsButton->setText(QStringLiteral("\u229E  ") + tr("Windows (.zip)"));
    m_androidButton->setText(QStringLiteral("\u2630  ") + tr("Android (.apk)"));
    styleBox(this, AppTheme::surfaceElevated(), AppTheme::border(), 12);
    styleBox(m_iconTile, withAlpha(accent, 0.12), Qt::transparent, 8, 0);
    const QColor fill = AppTheme::surfaceElevated();
    // The glyph's colour is checked against the accent at 12 % over the fill, the colour actually
    // under it.
    styleLabel(m_iconGlyph, bodyFont(18, 700), StyleKit::legibleOn(accent, StyleKit::over(accent, 0.12, fill)));
    styleLabel(m_title, bodyFont(13, 700), AppTheme::textPrimary());
    styleLabel(m_subtitle, bodyFont(10.5), StyleKit::legibleOn(AppTheme::textMuted(), fill));
    repolish(m_windowsButton);
    repolish(m_androidButton);
}

#include "widgets/top_header.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/secrets.h"
#include "widgets/api_url_controller.h"
#include "widgets/chrome_kit.h"
#include "widgets/download_app_dialog.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const QColor kGreen = QColor(0xFF0F9D58u);
const QColor kRed = QColor(0xFFD93025u);
const QString kAll = QStringLiteral("all");

// One entry of the user menu: 48 high, a glyph and a text; a click triggers its action.
class MenuRow : public QWidget {
public:
    MenuRow(QWidgetAction* action, QMenu* menu) : QWidget(menu), m_action(action), m_menu(menu)
    {
        setFixedHeight(48);
        setMinimumWidth(220);
        setCursor(Qt::PointingHandCursor);
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }
    void setContent(const QString& glyph, const QColor& glyphColor, const QString& text, const QColor& textColor)
    {
        m_glyph = glyph;
        m_glyphColor = glyphColor;
        m_text = text;
        m_textColor = textColor;
        update();
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (underMouse() || (m_menu && m_menu->activeAction() == m_action))
            p.fillRect(rect(), withOpacity(AppTheme::accent(), 0.08));
        const Qt::LayoutDirection dir = layoutDirection();
        const QRect inner = rect().adjusted(16, 0, -16, 0);
        QRect glyphRect(inner.left(), (height() - 16) / 2, 16, 16);
        glyphRect = QStyle::visualRect(dir, inner, glyphRect);
        p.drawPixmap(glyphRect.topLeft(), Glyphs::pixmap(m_glyph, m_glyphColor, 16, devicePixelRatioF()));
        const QRect textRect = QStyle::visualRect(dir, inner, inner.adjusted(28, 0, 0, 0));
        const QFont font = chromeFont(12);
        p.setFont(font);
        p.setLayoutDirection(dir);
        p.setPen(m_textColor);
        p.drawText(textRect, int(QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine),
                   OwnDirection::elided(QFontMetrics(font), m_text, Qt::ElideRight, textRect.width()));
    }
    QSize sizeHint() const override
    {
        return {qMax(220, QFontMetrics(chromeFont(12)).horizontalAdvance(m_text) + 64), 48};
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            if (m_menu)
                m_menu->hide();
            m_action->trigger();
        }
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(e);
    }

private:
    QWidgetAction* m_action;
    QPointer<QMenu> m_menu;
    QString m_glyph;
    QColor m_glyphColor;
    QString m_text;
    QColor m_textColor;
};

// The branch switcher: as wide as its longest entry when there is room, narrower (the shown text
// cut with an ellipsis) when the header is crowded.
class ElidingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Wide enough that the longest entry is drawn whole in the label area the style leaves (the
    // style's own hint does not count the padding of the header's style sheet); when it only has
    // to fit the entry shown (a crowded header), as wide as that one, its list as wide as the
    // longest.
    QSize sizeHint() const override
    {
        QSize s = QComboBox::sizeHint();
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.rect = QRect(0, 0, 1000, s.height());
        const int field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).width();
        const int iconSpace = iconSize().width() + 4;
        const int chrome = iconSpace + 4 + (1000 - field);
        if (m_fitShown)
            return {fontMetrics().horizontalAdvance(currentText()) + chrome, s.height()};
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(i)));
        s.setWidth(qMax(s.width(), widest + chrome));
        return s;
    }
    void setFitShown(bool fitShown)
    {
        m_fitShown = fitShown;
        updateGeometry();
    }
    void showPopup() override
    {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(i)));
        view()->setMinimumWidth(widest + iconSize().width() + 40);
        QComboBox::showPopup();
    }
    QSize minimumSizeHint() const override
    {
        QSize s = sizeHint();
        s.setWidth(qMin(s.width(), 120));
        return s;
    }

private:
    bool m_fitShown = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect textRect = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        const int iconSpace = opt.currentIcon.isNull() ? 0 : opt.iconSize.width() + 4;
        const QString whole = opt.currentText;
        opt.currentText = OwnDirection::elided(fontMetrics(), whole, Qt::ElideRight, qMax(0, textRect.width() - iconSpace - 2));
        // A shortened branch name is read whole from the tool tip.
        const QString tip = opt.currentText == whole ? QString() : whole;
        if (toolTip() != tip)
            setToolTip(tip);
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
};

// The profile entry: choosing it only closes the menu.
class ProfileBlock : public QWidget {
public:
    explicit ProfileBlock(QMenu* menu) : QWidget(menu), m_menu(menu) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_menu)
            m_menu->hide();
    }

private:
    QPointer<QMenu> m_menu;
};

QString colorCss(const QColor& c) { return StyleKit::css(c); }

// A style sheet is set only when it changes: setting one, even the same, restyles the widget and
// everything in it.
void setHeaderSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

bool isArabic()
{
    return AppLocale::currentLocale() == QLatin1String("ar");
}

// The roles the server gives users, shown in the current language; another role shows as stored.
const char* const kHeaderRoles[] = {
    QT_TRANSLATE_NOOP("TopHeader", "Admin"),
    QT_TRANSLATE_NOOP("TopHeader", "Accountant"),
    QT_TRANSLATE_NOOP("TopHeader", "Cashier"),
    QT_TRANSLATE_NOOP("TopHeader", "Manager"),
};
QString roleText(const QString& role)
{
    for (const char* known : kHeaderRoles)
        if (role == QLatin1String(known))
            return TopHeader::tr(known);
    return role;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pure rules

TopHeader::BranchControl TopHeader::branchControlFor(const BranchList& branches, const QString& activeBranchId, bool compact)
{
    BranchControl c;
    if (branches.size() < 2) {
        c.switcher = false;
        c.chipText = branches.empty() ? tr("Head Office") : branches.front().name;
        return c;
    }
    c.switcher = true;
    c.texts << (compact ? tr("All Branches") : AppLocale::tr(QStringLiteral("consolidated_branches")));
    c.values << kAll;
    c.glyphs << QStringLiteral("corporate_fare");
    for (const Branch& b : branches) {
        c.texts << (compact ? b.name
                            : AppLocale::isolated(b.name) + QStringLiteral(" (") + AppLocale::leftToRight(b.currency) + QLatin1Char(')'));
        c.values << b.id;
        c.glyphs << (b.isWarehouse ? QStringLiteral("warehouse") : QStringLiteral("store"));
    }
    c.currentIndex = 0;
    if (activeBranchId != kAll) {
        for (int i = 1; i < c.values.size(); ++i) {
            if (c.values[i] == activeBranchId) {
                c.currentIndex = i;
                break;
            }
        }
    }
    return c;
}

QString TopHeader::companyNameFor(const Json& user)
{
    const QString name = JsonUtil::text(user, "company_name");
    return JsonUtil::has(user, "company_name") ? name : tr("Kestrova Workspace");
}

QString TopHeader::tenantTextFor(const Json& user)
{
    // The key is a credential: never shown whole.
    return tr("Tenant Registry: %1").arg(AppLocale::leftToRight(Secrets::masked(JsonUtil::text(user, "dataid"))));
}

QString TopHeader::avatarLetterFor(const Json& user)
{
    // A user record without a name (the server normally sends one) falls back to the e-mail.
    QString name = JsonUtil::text(user, "name").trimmed();
    if (name.isEmpty())
        name = JsonUtil::text(user, "email").trimmed();
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// ---------------------------------------------------------------------------------------------
// Widget

TopHeader::TopHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topHeader"));
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_branches = std::make_shared<BranchList>();
    build();
    buildMenu();
    render();
}

QToolButton* TopHeader::makeIconButton(const QString& name, const QString& tooltip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(36, 36);
    b->setIconSize(QSize(20, 20));
    return b;
}

QPushButton* TopHeader::makeChip(const QString& name)
{
    auto* chip = new QPushButton(this);
    chip->setObjectName(name);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setIconSize(QSize(14, 14));
    chip->setAutoDefault(false);
    // A chip keeps the width of its text: the tenant text and the company name give way first.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

void TopHeader::build()
{
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(8);

    // Left group: takes the free width.
    auto* left = new QHBoxLayout();
    left->setSpacing(8);
    m_menuButton = makeIconButton(QStringLiteral("headerMenuButton"), QString());
    m_menuButton->setAccessibleName(tr("Menu"));
    connect(m_menuButton, &QToolButton::clicked, this, &TopHeader::menuRequested);
    left->addWidget(m_menuButton);
    m_workspaceIcon = new QLabel(this);
    m_workspaceIcon->setObjectName(QStringLiteral("headerWorkspaceIcon"));
    left->addWidget(m_workspaceIcon);
    m_companyName = new ElidedLabel(QString(), this);
    m_companyName->setObjectName(QStringLiteral("headerCompanyName"));
    m_companyName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    left->addWidget(m_companyName, 1);
    m_baseChip = new QLabel(this);
    m_baseChip->setObjectName(QStringLiteral("headerBaseChip"));
    m_baseChip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    left->addWidget(m_baseChip, 0, Qt::AlignVCenter);

    m_branchChip = new QFrame(this);
    m_branchChip->setObjectName(QStringLiteral("headerBranchChip"));
    auto* chipLayout = new QHBoxLayout(m_branchChip);
    chipLayout->setContentsMargins(10, 5, 10, 5);
    chipLayout->setSpacing(6);
    m_branchChipIcon = new QLabel(m_branchChip);
    m_branchChipText = new QLabel(m_branchChip);
    m_branchChipText->setObjectName(QStringLiteral("headerBranchChipText"));
    chipLayout->addWidget(m_branchChipIcon);
    chipLayout->addWidget(m_branchChipText);
    left->addWidget(m_branchChip, 0, Qt::AlignVCenter);

    m_switcherBox = new QFrame(this);
    m_switcherBox->setObjectName(QStringLiteral("headerBranchSwitcherBox"));
    auto* boxLayout = new QHBoxLayout(m_switcherBox);
    boxLayout->setContentsMargins(4, 0, 4, 0);
    m_switcher = new ElidingComboBox(m_switcherBox);
    m_switcher->setObjectName(QStringLiteral("headerBranchSwitcher"));
    m_switcher->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_switcher->setIconSize(QSize(14, 14));
    connect(m_switcher, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_switcherValues.size())
            emit branchSelected(m_switcherValues[index]);
    });
    boxLayout->addWidget(m_switcher);
    left->addWidget(m_switcherBox, 0, Qt::AlignVCenter);

    m_branchesButton = makeIconButton(QStringLiteral("headerBranchesButton"), QString());
    connect(m_branchesButton, &QToolButton::clicked, this, [this] { emit viewSelected(QStringLiteral("Branches Management")); });
    left->addWidget(m_branchesButton);
    left->addStretch(0);
    m_row->addLayout(left, 1);

    // Right group: its natural width.
    auto* right = new QHBoxLayout();
    right->setSpacing(8);
    // In a crowded header the tenant text gives way (cut with an ellipsis, whole in its tool tip)
    // so that the chips and buttons keep their text.
    m_tenant = new ElidedLabel(QString(), this);
    m_tenant->setObjectName(QStringLiteral("headerTenant"));
    m_tenant->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    right->addWidget(m_tenant);
    m_tenantSpace = new QWidget(this);
    m_tenantSpace->setFixedWidth(8); // with the group's spacing: 16 after the tenant text
    right->addWidget(m_tenantSpace);
    m_downloadButton = makeIconButton(QStringLiteral("headerDownloadButton"), QString());
    connect(m_downloadButton, &QToolButton::clicked, this, &TopHeader::openDownloads);
    right->addWidget(m_downloadButton);
    m_languageChip = makeChip(QStringLiteral("headerLanguageChip"));
    connect(m_languageChip, &QPushButton::clicked, this, [] { AppLocale::toggleLanguage(); });
    right->addWidget(m_languageChip);
    m_themeChip = makeChip(QStringLiteral("headerThemeChip"));
    connect(m_themeChip, &QPushButton::clicked, this, [this] { AppTheme::showThemeSelectionDialog(window()); });
    right->addWidget(m_themeChip);
    m_avatar = new QToolButton(this);
    m_avatar->setObjectName(QStringLiteral("headerAvatar"));
    m_avatar->setFixedSize(36, 36);
    m_avatar->setCursor(Qt::PointingHandCursor);
    connect(m_avatar, &QToolButton::clicked, this, &TopHeader::showUserMenu);
    right->addWidget(m_avatar);
    m_row->addLayout(right, 0);
}

void TopHeader::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("userMenu"));

    // 1: profile (no value).
    auto* profileAction = new QWidgetAction(m_menu);
    profileAction->setObjectName(QStringLiteral("userMenu:profile"));
    m_profile = new ProfileBlock(m_menu);
    m_profile->setObjectName(QStringLiteral("userMenuProfile"));
    auto* pl = new QVBoxLayout(m_profile);
    pl->setContentsMargins(16, 10, 16, 10);
    pl->setSpacing(4);
    m_profileName = new QLabel(m_profile);
    m_profileName->setObjectName(QStringLiteral("userMenuName"));
    m_profileEmail = new QLabel(m_profile);
    m_profileEmail->setObjectName(QStringLiteral("userMenuEmail"));
    m_profileDivider = new QFrame(m_profile);
    m_profileDivider->setFixedHeight(1);
    m_profileRole = new QLabel(m_profile);
    m_profileRole->setObjectName(QStringLiteral("userMenuRole"));
    pl->addWidget(m_profileName);
    pl->addWidget(m_profileEmail);
    pl->addSpacing(4);
    pl->addWidget(m_profileDivider);
    pl->addSpacing(4);
    pl->addWidget(m_profileRole);
    profileAction->setDefaultWidget(m_profile);
    m_menu->addAction(profileAction);

    // 2-6: entries with a value.
    for (const char* value : {"language", "theme", "sync", "downloads", "logout"}) {
        auto* action = new QWidgetAction(m_menu);
        action->setObjectName(QStringLiteral("userMenu:") + QLatin1String(value));
        action->setData(QString::fromLatin1(value));
        auto* row = new MenuRow(action, m_menu);
        row->setObjectName(QStringLiteral("userMenuRow:") + QLatin1String(value));
        action->setDefaultWidget(row);
        connect(action, &QAction::triggered, this, [this, action] { handleMenuValue(action->data().toString()); });
        m_menu->addAction(action);
    }
}

void TopHeader::handleMenuValue(const QString& value)
{
    if (value == QLatin1String("logout")) {
        emit logoutRequested();
    } else if (value == QLatin1String("sync")) {
        emit syncRequested();
    } else if (value == QLatin1String("downloads")) {
        openDownloads();
    } else if (value == QLatin1String("language")) {
        AppLocale::toggleLanguage();
    } else if (value == QLatin1String("theme")) {
        AppTheme::showThemeSelectionDialog(window());
    }
}

void TopHeader::showUserMenu()
{
    render();
    const QPoint below = m_avatar->mapToGlobal(QPoint(layoutDirection() == Qt::RightToLeft ? 0 : m_avatar->width(), m_avatar->height() + 4));
    const QSize size = m_menu->sizeHint();
    m_menu->popup(layoutDirection() == Qt::RightToLeft ? below : below - QPoint(size.width(), 0));
}

void TopHeader::openDownloads()
{
    showDownloadAppDialog(window(), m_apiUrl ? m_apiUrl->text() : QString());
    emit downloadsOpened();
}

void TopHeader::setUser(const Json& user)
{
    m_user = user;
    render();
}

void TopHeader::setActiveBranchId(const QString& activeBranchId)
{
    m_activeBranchId = activeBranchId;
    render();
}

void TopHeader::setState(const Json& user, const QString& baseCurrency, const std::shared_ptr<BranchList>& branches,
                         const QString& activeBranchId, bool compact)
{
    if (branches && branches == m_branches && user == m_user && baseCurrency == m_baseCurrency && activeBranchId == m_activeBranchId
        && compact == m_compact)
        return; // what is shown stays as it is
    m_user = user;
    m_baseCurrency = baseCurrency;
    m_branches = branches ? branches : std::make_shared<BranchList>();
    m_activeBranchId = activeBranchId;
    m_compact = compact;
    render();
}

void TopHeader::setApiUrlController(ApiUrlController* controller)
{
    m_apiUrl = controller;
}

void TopHeader::renderBranchControl()
{
    const BranchControl control = branchControlFor(*m_branches, m_activeBranchId, m_compact || m_crowded);
    const QColor accent = AppTheme::accent();
    m_branchChip->setVisible(!control.switcher);
    m_switcherBox->setVisible(control.switcher);
    if (!control.switcher) {
        setHeaderSheet(m_branchChip, QStringLiteral("QFrame#headerBranchChip { background: %1; border: 1px solid %2; border-radius: 6px; }")
                                         .arg(cssRgba(accent, 0.08), cssRgba(accent, 0.3)));
        Glyphs::setOn(m_branchChipIcon, QStringLiteral("apartment"), accent, 14);
        m_branchChipText->setText(control.chipText);
        m_branchChipText->setFont(chromeFont(11, QFont::Bold));
        setHeaderSheet(m_branchChipText, QStringLiteral("color: %1; background: transparent; border: none;").arg(colorCss(accent)));
        m_switcherValues.clear();
        m_switcher->clear();
        return;
    }

    setHeaderSheet(m_switcherBox, QStringLiteral("QFrame#headerBranchSwitcherBox { border: 1px solid %1; border-radius: 6px; background: %2; }")
                                      .arg(AppTheme::border().name(), AppTheme::surface().name()));
    setHeaderSheet(m_switcher, QStringLiteral("QComboBox { border: none; background: transparent; padding: 4px 6px; color: %1;"
                                              " font-size: 11px; }"
                                              "QComboBox:focus { border: none; padding: 4px 6px; }"
                                              "QComboBox::drop-down { border: none; width: 18px; }")
                                   .arg(AppTheme::textPrimary().name()));
    const QSignalBlocker block(m_switcher);
    m_switcher->clear();
    m_switcherValues = control.values;
    for (int i = 0; i < control.texts.size(); ++i) {
        const QColor tone = i == 0 ? accent : (control.glyphs[i] == QLatin1String("warehouse") ? AppTheme::indigo() : kGreen);
        m_switcher->addItem(Glyphs::icon(control.glyphs[i], tone, 14), control.texts[i], control.values[i]);
        m_switcher->setItemData(i, chromeFont(11, i == 0 ? QFont::Bold : QFont::Normal), Qt::FontRole);
    }
    m_switcher->setCurrentIndex(control.currentIndex);
    m_switcher->setFont(chromeFont(11, control.currentIndex == 0 ? QFont::Bold : QFont::Normal));
    // Beside the company name the switcher keeps its whole width: the name gives way first (it is
    // cut with an ellipsis and shows itself whole in a tooltip). In the compact header, where the
    // name is hidden, the switcher takes the free width and is cut only when the bar is too narrow.
    m_switcher->setSizePolicy(m_compact ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_switcherBox->setSizePolicy(m_compact ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    static_cast<ElidingComboBox*>(m_switcher)->setFitShown(m_crowded && !m_compact);
    m_switcher->updateGeometry();
    if (m_switcherBox->layout())
        m_switcherBox->layout()->invalidate();
    m_switcherBox->updateGeometry();
}

// The language and palette chips: their glyph and text, or in a crowded header their glyph alone
// with the text as its tool tip.
void TopHeader::renderChipTexts()
{
    const QString language = isArabic() ? QStringLiteral("English") : QStringLiteral("العربية");
    const QString theme = tr("Theme");
    m_languageChip->setText(m_chipsAsGlyphs ? QString() : language);
    m_languageChip->setToolTip(m_chipsAsGlyphs ? language : QString());
    m_themeChip->setText(m_chipsAsGlyphs ? QString() : theme);
    m_themeChip->setToolTip(m_chipsAsGlyphs ? theme : QString());
}

void TopHeader::render()
{
    const QColor accent = AppTheme::accent();
    const bool ar = isArabic();
    m_row->setContentsMargins(m_compact ? 8 : 24, 0, m_compact ? 8 : 24, 0);

    m_menuButton->setVisible(m_compact);
    m_menuButton->setIcon(Glyphs::icon(QStringLiteral("menu"), primaryTextColor(), 20));
    Glyphs::setOn(m_workspaceIcon, QStringLiteral("business_center"), accent, 20);

    m_companyName->setVisible(!m_compact);
    m_companyName->setText(companyNameFor(m_user));
    m_companyName->setFont(chromeFont(16, QFont::Bold, true));
    m_companyName->setColor(AppTheme::textPrimary());
    m_companyName->setFixedHeight(QFontMetrics(m_companyName->font()).height() + 2);
    m_baseChip->setVisible(!m_compact);
    m_baseChip->setText(tr("Base: %1").arg(AppLocale::leftToRight(m_baseCurrency)));
    m_baseChip->setFont(chromeFont(10, QFont::Bold));
    // The chips' accent text is deepened where the accent alone would read faintly on its tint.
    const QColor headerBackground = AppTheme::surface();
    setHeaderSheet(m_baseChip, QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 3px 8px;")
                                   .arg(colorCss(StyleKit::legibleOn(accent, StyleKit::over(accent, 0.10, headerBackground))),
                                        cssRgba(accent, 0.10)));

    renderBranchControl();
    m_branchesButton->setToolTip(tr("Manage Retail Stores & Branches"));
    m_downloadButton->setToolTip(tr("Download Windows & Android Apps"));
    m_branchesButton->setIcon(Glyphs::icon(QStringLiteral("settings_suggest"), AppTheme::textSecondary(), 20));

    m_tenant->setText(tenantTextFor(m_user));
    m_tenant->setFont(chromeFont(11, QFont::Bold));
    m_tenant->setColor(AppTheme::textSecondary());
    m_tenant->setFixedHeight(QFontMetrics(m_tenant->font()).height() + 2);
    m_downloadButton->setIcon(Glyphs::icon(QStringLiteral("get_app"), AppTheme::textSecondary(), 20));

    const QString chipCss = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                                           " padding: 6px 10px; font-size: 11px; font-weight: 700; }"
                                           "QPushButton:hover { background: %4; }")
                                .arg(cssRgba(accent, 0.08), colorCss(StyleKit::legibleOn(accent, StyleKit::over(accent, 0.14, headerBackground))),
                                     cssRgba(accent, 0.25), cssRgba(accent, 0.14));
    m_languageChip->setIcon(Glyphs::icon(QStringLiteral("language"), accent, 14));
    setHeaderSheet(m_languageChip, chipCss);
    m_themeChip->setIcon(Glyphs::icon(QStringLiteral("palette"), accent, 14));
    setHeaderSheet(m_themeChip, chipCss);
    renderChipTexts();

    m_avatar->setText(avatarLetterFor(m_user));
    setHeaderSheet(m_avatar, QStringLiteral("QToolButton { background: %1; color: white; border: none; border-radius: 18px;"
                                            " font-size: 15px; font-weight: 700; }")
                                 .arg(colorCss(accent)));

    // The user menu.
    const QString name = JsonUtil::text(m_user, "name");
    m_profileName->setText(name.isEmpty() ? JsonUtil::text(m_user, "email") : name);
    m_profileName->setFont(chromeFont(13, QFont::Bold));
    setHeaderSheet(m_profileName, QStringLiteral("color: %1;").arg(colorCss(AppTheme::textPrimary())));
    m_profileEmail->setText(JsonUtil::text(m_user, "email"));
    m_profileEmail->setFont(chromeFont(10));
    setHeaderSheet(m_profileEmail, QStringLiteral("color: %1;").arg(colorCss(AppTheme::textSecondary())));
    setHeaderSheet(m_profileDivider, QStringLiteral("background: %1; border: none;").arg(colorCss(AppTheme::border())));
    m_profileRole->setText(tr("Role: %1").arg(AppLocale::isolated(roleText(JsonUtil::text(m_user, "role")))));
    m_profileRole->setFont(chromeFont(10, QFont::Bold));
    setHeaderSheet(m_profileRole, QStringLiteral("color: %1;").arg(colorCss(accent)));
    for (QLabel* label : {m_profileName, m_profileEmail, m_profileRole})
        alignLeading(label);
    setHeaderSheet(m_menu, QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 8px; padding: 4px 0px; }")
                               .arg(colorCss(AppTheme::surface()), colorCss(AppTheme::border())));
    for (QAction* action : m_menu->actions()) {
        auto* wa = qobject_cast<QWidgetAction*>(action);
        auto* row = wa ? dynamic_cast<MenuRow*>(wa->defaultWidget()) : nullptr;
        if (!row)
            continue;
        const QString value = action->data().toString();
        if (value == QLatin1String("language"))
            row->setContent(QStringLiteral("language"), accent,
                            ar ? QStringLiteral("Switch to English") : QStringLiteral("التحويل إلى العربية"), AppTheme::textPrimary());
        else if (value == QLatin1String("theme"))
            row->setContent(QStringLiteral("palette"), accent, tr("Change Theme"),
                            AppTheme::textPrimary());
        else if (value == QLatin1String("sync"))
            row->setContent(QStringLiteral("sync"), kGreen, tr("Sync Databases"), AppTheme::textPrimary());
        else if (value == QLatin1String("downloads"))
            row->setContent(QStringLiteral("get_app"), accent, tr("Download Native Apps"), AppTheme::textPrimary());
        else if (value == QLatin1String("logout"))
            row->setContent(QStringLiteral("logout"), kRed, tr("Log Out"), kRed);
        action->setText(row->text());
    }
    fitTenantText();
    update();
}

// The company's name tells the owner whose books are open; the tenant id (which cut to a letter
// and an ellipsis tells nothing), the chips' words and the buttons the user menu and the sidebar
// repeat matter less. In a header too narrow for everything whole these give way, one after the
// other while the name is still cut: the tenant text leaves the bar (it is then the avatar's tool
// tip); the download button leaves it (the user menu's "Download Native Apps" stays); the language
// and palette chips show their glyphs alone, their words in tool tips; then, where that makes the
// name whole, the branch switcher is as wide as the entry it shows and names the branches without
// their currencies, and after it the branch management button leaves (the sidebar's "Retail
// Branches" opens the same view). Only a name too long for the bar even so is cut, and the
// switcher and the button then stay as they were.
void TopHeader::fitTenantText()
{
    const auto shortfall = [this] {
        for (int i = 0; i < m_row->count(); ++i)
            if (QLayout* group = m_row->itemAt(i)->layout())
                group->invalidate();
        m_row->invalidate();
        return m_row->sizeHint().width() - width();
    };
    const bool wide = !m_compact;
    m_tenant->setVisible(wide);
    m_tenantSpace->setVisible(wide);
    m_downloadButton->setVisible(true);
    m_branchesButton->setVisible(true);
    if (m_crowded) {
        m_crowded = false;
        renderBranchControl();
    }
    if (m_chipsAsGlyphs) {
        m_chipsAsGlyphs = false;
        renderChipTexts();
    }
    m_avatar->setToolTip(QString());
    // Judged only on the width shown: a header not on screen yet has none of its own.
    if (!wide || !isVisible() || shortfall() <= 0)
        return;
    m_tenant->setVisible(false);
    m_tenantSpace->setVisible(false);
    m_avatar->setToolTip(m_tenant->text());
    if (shortfall() <= 0)
        return;
    m_downloadButton->setVisible(false);
    if (shortfall() <= 0)
        return;
    m_chipsAsGlyphs = true;
    renderChipTexts();
    if (shortfall() <= 0)
        return;
    if (m_switcherBox->isVisibleTo(this)) {
        m_crowded = true;
        renderBranchControl();
        if (shortfall() <= 0)
            return;
    }
    m_branchesButton->setVisible(false);
    if (shortfall() <= 0)
        return;
    m_branchesButton->setVisible(true);
    if (m_crowded) {
        m_crowded = false;
        renderBranchControl();
    }
}

void TopHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTenantText();
}

void TopHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitTenantText(); // the first resize comes before the header is shown
}

void TopHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::surface());
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::border());
}

void TopHeader::refreshView()
{
    render();
}

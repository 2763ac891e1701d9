/*
 * Builds the POS counter settings page: a spinner page, then a scrolling column of three cards
 * (counter name with a preset menu and role chips, default cashier, opening float with quick
 * amounts) and a closing note. The constructor lays out the widgets, calls refreshView() for texts
 * and colours, then _loadSettings() to read the shared preferences and switch to the form. Fixed
 * texts keep their English source on the widget, so refreshView() can translate them again after a
 * language switch. The role chips are redrawn from m_selectedRole by updateRoleChips(), and
 * _saveSettings() writes the four values back and shows a "Saved!" badge for two seconds in place
 * of the button.
 */
#include "screens/settings/pos_settings_screen.h"

#include "pos/pos_format.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "json/json.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/chrome_kit.h"
#include "widgets/spinner.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"

#include <QAction>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The opening float card's colour; its quick-amount buttons use the shade of it that
// StyleKit::legibleOn picks for the surface colour.
const QColor kOrange(0xFB, 0x8C, 0x00);

// A fixed text of the settings in the current language: the widget keeps its English source, and
// refreshView() shows it again after a language switch (a label's text, a field's placeholder).
const char* const kSettingsSource = "posSettingsSource";
// refreshView() retranslates only widgets whose property is non-empty, so a widget never given a
// source keeps whatever text it was set with.
void keepSettingsSource(QWidget* widget, const char* source) { widget->setProperty(kSettingsSource, QByteArray(source)); }
// The label is translated once now and again on every refreshView(), from the same stored source.
QLabel* settingsText(const char* source)
{
    auto* label = new QLabel(PosSettingsScreen::tr(source));
    keepSettingsSource(label, source);
    return label;
}
} // namespace

// QT_TR_NOOP only marks the names for translation extraction: the list holds the English texts,
// and callers pass each through tr() when they show it. The static list is built on the first call
// and shared afterwards.
const QStringList& PosSettingsScreen::counterNamePresets()
{
    static const QStringList presets = {QT_TR_NOOP("Counter 01"),      QT_TR_NOOP("Counter 02"),
                                        QT_TR_NOOP("Counter 03"),      QT_TR_NOOP("Counter 04"),
                                        QT_TR_NOOP("Counter 05"),      QT_TR_NOOP("Express Counter"),
                                        QT_TR_NOOP("Customer Service"), QT_TR_NOOP("Manager Counter")};
    return presets;
}

// Also English, and these are the values stored as the role; the chips and updateRoleChips()
// compare against them, never against translated text.
const QStringList& PosSettingsScreen::rolePresets()
{
    static const QStringList presets = {QT_TR_NOOP("Counter"),          QT_TR_NOOP("Express Counter"),
                                        QT_TR_NOOP("Manager"),          QT_TR_NOOP("Supervisor"),
                                        QT_TR_NOOP("Customer Service"), QT_TR_NOOP("Pharmacy Counter"),
                                        QT_TR_NOOP("Deli Counter"),     QT_TR_NOOP("Self-Checkout")};
    return presets;
}

// A stored role with no catalogue entry comes back unchanged, since tr() returns its source text
// when nothing matches.
QString PosSettingsScreen::roleText(const QString& role) { return tr(role.toUtf8().constData()); }

PosSettingsScreen::PosSettingsScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("posSettingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Page 0 is the loading spinner and page 1 the scrolling form; the constructor leaves page 0
    // showing and _loadSettings() switches to page 1 once the preferences are read.
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    auto* spinner = new Spinner(32, loading);
    spinner->setColor(AppTheme::accent());
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    m_pages->addWidget(loading);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    // Header: title, subtitle and the save button (a "Saved!" badge for two seconds after saving).
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = settingsText(QT_TR_NOOP("POS Counter Settings"));
    title->setObjectName(QStringLiteral("title"));
    title->setFont(StyleKit::font(22, QFont::Bold));
    auto* subtitle = settingsText(QT_TR_NOOP("Configure this terminal's counter identity and defaults"));
    subtitle->setObjectName(QStringLiteral("subtitle"));
    title->setProperty("leadingText", true);
    subtitle->setProperty("leadingText", true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    // Its text, like the badge's, is set in refreshView() so both follow a language switch.
    m_saveButton = new QPushButton;
    m_saveButton->setObjectName(QStringLiteral("saveSettingsButton"));
    m_saveButton->setCursor(Qt::PointingHandCursor);
    connect(m_saveButton, &QPushButton::clicked, this, &PosSettingsScreen::_saveSettings);
    // Hidden until updateSaveBadge() swaps it in for the save button while m_justSaved is true.
    m_savedBadge = new QLabel;
    m_savedBadge->setObjectName(QStringLiteral("savedBadge"));
    m_savedBadge->hide();
    header->addWidget(m_saveButton);
    header->addWidget(m_savedBadge);
    column->addLayout(header);

    // Counter identity.
    m_counterCtrl = _buildTextField(QT_TR_NOOP("e.g. Counter 01"), QStringLiteral("counterField"));
    auto* preset = new QToolButton;
    preset->setObjectName(QStringLiteral("presetButton"));
    preset->setPopupMode(QToolButton::InstantPopup);
    // The text and a drop-down arrow of its own, as high as the field beside it; the style's menu
    // arrow, which takes the text's room, is not drawn.
    preset->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    preset->setMinimumHeight(36);
    preset->setCursor(Qt::PointingHandCursor);
    auto* menu = new QMenu(preset);
    // A preset is offered and taken in the current language: the counter's name is the user's own.
    for (const QString& name : counterNamePresets()) {
        // The action keeps the English name as data so refreshView() can retranslate its text
        // later.
        QAction* action = menu->addAction(tr(name.toUtf8().constData()));
        action->setData(name);
        // The name is translated at click time, so after a switch the field receives it in the
        // language then current rather than the one the menu was built in.
        connect(action, &QAction::triggered, this, [this, name] { choosePresetCounter(tr(name.toUtf8().constData())); });
    }
    preset->setMenu(menu);
    auto* counterRow = new QWidget;
    auto* counterRowLayout = new QHBoxLayout(counterRow);
    counterRowLayout->setContentsMargins(0, 0, 0, 0);
    counterRowLayout->addWidget(m_counterCtrl, 1);
    counterRowLayout->addWidget(preset);
    auto* chips = new QWidget;
    auto* chipGrid = new QGridLayout(chips);
    chipGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < rolePresets().size(); ++i) {
        const QString role = rolePresets()[i];
        auto* chip = new QPushButton(roleText(role));
        // The object name carries the English role; updateRoleChips() strips the prefix to find
        // which role each chip stands for.
        chip->setObjectName(QStringLiteral("roleChip_") + role);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // Choosing a chip only changes m_selectedRole and redraws; nothing reaches the preferences
        // until _saveSettings().
        connect(chip, &QPushButton::clicked, this, [this, role] { selectRole(role); });
        // Four chips to a row: the sixth preset (i = 5) lands at row 1, column 1.
        chipGrid->addWidget(chip, i / 4, i % 4);
        m_roleChips << chip;
    }
    column->addWidget(_buildCard({_buildSectionLabel(QT_TR_NOOP("Counter Terminal Name")), counterRow,
                                  _buildSectionLabel(QT_TR_NOOP("Counter Role / Type")), chips},
                                 AppTheme::accent(), QStringLiteral("point_of_sale"),
                                 QT_TR_NOOP("Set the unique name and role of this POS terminal"),
                                 QT_TR_NOOP("Counter Identity")));

    // Cashier.
    m_cashierCtrl = _buildTextField(QT_TR_NOOP("e.g. Main Cashier, Varek Olendar"), QStringLiteral("cashierField"));
    column->addWidget(_buildCard({_buildSectionLabel(QT_TR_NOOP("Default Cashier Name")), m_cashierCtrl}, AppTheme::indigo(),
                                 QStringLiteral("contacts"),
                                 QT_TR_NOOP("Default cashier name shown on receipts and shift closings"),
                                 QT_TR_NOOP("Cashier / Operator")));

    // Opening float.
    m_openingFloatCtrl = _buildTextField(QT_TR_NOOP("e.g. 500.00"), QStringLiteral("openingFloatField"));
    m_openingFloatCtrl->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* floats = new QWidget;
    auto* floatRow = new QHBoxLayout(floats);
    floatRow->setContentsMargins(0, 0, 0, 0);
    for (int amount : {100, 200, 500, 1000, 2000}) {
        auto* b = new QPushButton(QStringLiteral("+") + QString::number(amount));
        b->setObjectName(QStringLiteral("floatButton_") + QString::number(amount));
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:6px;padding:6px 12px;"
                                        "background:transparent;}")
                             .arg(StyleKit::css(StyleKit::legibleOn(kOrange, AppTheme::surface()))));
        // Sets the field to the amount, replacing whatever was typed rather than adding to it.
        connect(b, &QPushButton::clicked, this, [this, amount] { setFloatPreset(amount); });
        floatRow->addWidget(b);
    }
    floatRow->addStretch();
    column->addWidget(_buildCard({_buildSectionLabel(QT_TR_NOOP("Default Opening Float Amount")),
                                  m_openingFloatCtrl, floats},
                                 kOrange, QStringLiteral("account_balance_wallet"),
                                 QT_TR_NOOP("Default cash drawer float at start of each shift"), QT_TR_NOOP("Opening Float")));

    auto* info = settingsText(QT_TR_NOOP("These settings are saved locally on this device and pre-fill the Shift "
                                         "Opening and Shift Closing screens automatically. Each POS terminal should "
                                         "have a unique counter name."));
    info->setObjectName(QStringLiteral("infoBox"));
    info->setWordWrap(true);
    column->addWidget(info);
    column->addStretch();

    scroll->setWidget(content);
    m_pages->addWidget(scroll);
    m_pages->setCurrentIndex(0);

    // refreshView() runs before _loadSettings() so every label, placeholder and colour is in place
    // before the preferences fill the fields and the form page is shown.
    refreshView();
    _loadSettings();
}

QLineEdit* PosSettingsScreen::_buildTextField(const char* hint, const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    // Translated now; the stored source lets refreshView() replace the placeholder after a
    // language switch.
    field->setPlaceholderText(tr(hint));
    keepSettingsSource(field, hint);
    field->setMinimumHeight(36);
    return field;
}

QLabel* PosSettingsScreen::_buildSectionLabel(const char* text)
{
    auto* label = settingsText(text);
    label->setProperty("sectionLabel", true);
    label->setProperty("leadingText", true);
    label->setFont(StyleKit::font(13, QFont::DemiBold));
    return label;
}

// Assembles a card: a tinted glyph tile, the title over a muted subtitle, a divider, then the
// given widgets in order. title and subtitle are untranslated sources passed through settingsText
// so they follow language switches; the card is also kept in m_cards.
QWidget* PosSettingsScreen::_buildCard(const QList<QWidget*>& children, const QColor& color, const QString& glyph,
                                       const char* subtitle, const char* title)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("settingsCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(10);
    auto* head = new QHBoxLayout;
    auto* tile = new QLabel;
    Glyphs::setOn(tile, glyph, color, 22);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    // The tile's fill is the card colour at 15% opacity behind the full-strength glyph.
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;")
                            .arg(StyleKit::cssRgba(color, 0.15)));
    head->addWidget(tile);
    auto* texts = new QVBoxLayout;
    auto* t = settingsText(title);
    t->setProperty("leadingText", true);
    t->setFont(StyleKit::font(16, QFont::Bold));
    auto* s = settingsText(subtitle);
    s->setProperty("leadingText", true);
    s->setProperty("muted", true);
    texts->addWidget(t);
    texts->addWidget(s);
    head->addLayout(texts, 1);
    layout->addLayout(head);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("divider", true);
    layout->addWidget(divider);
    for (QWidget* child : children)
        layout->addWidget(child);
    m_cards << card;
    return card;
}

void PosSettingsScreen::refreshView()
{
    // Titles, captions and section labels in the current language, on its reading side.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QByteArray source = label->property(kSettingsSource).toByteArray();
        if (!source.isEmpty())
            label->setText(tr(source.constData()));
        if (label->property("leadingText").toBool())
            StyleKit::alignLeading(label);
    }
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        const QByteArray source = field->property(kSettingsSource).toByteArray();
        if (!source.isEmpty())
            field->setPlaceholderText(tr(source.constData()));
    }
    m_saveButton->setText(tr("Save Settings"));
    m_savedBadge->setText(QStringLiteral("✓ ") + tr("Saved!"));
    // Looked up by object name because the constructor keeps no member for the preset button.
    if (auto* preset = findChild<QToolButton*>(QStringLiteral("presetButton"))) {
        preset->setText(tr("Preset"));
        // The arrow follows the text: the button runs opposite to the reading direction.
        preset->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        preset->setIcon(Glyphs::icon(QStringLiteral("expand_more"), AppTheme::textPrimary(), 18));
        preset->setIconSize(QSize(18, 18));
        preset->setToolTip(tr("Pick preset counter name"));
        if (QMenu* menu = preset->menu())
            for (QAction* action : menu->actions())
                action->setText(tr(action->data().toString().toUtf8().constData()));
    }
    const QString surface = StyleKit::css(AppTheme::surface());
    const QString border = StyleKit::css(AppTheme::border());
    const QString text = StyleKit::css(AppTheme::textPrimary());
    const QString muted = StyleKit::css(AppTheme::textSecondary());
    const QString accent = StyleKit::css(AppTheme::accent());
    // The first arg() call fills %1 to %7 and leaves %8 and %9 for the second: %8 is the badge
    // colour and %9 the field border. The menu-indicator rule removes the style's own arrow so the
    // text keeps its room beside the icon.
    setStyleSheet(QStringLiteral("#posSettingsScreen, #posSettingsScreen QScrollArea > QWidget > QWidget{background:%1;}"
                                 "QLabel{color:%2;} QLabel[muted=\"true\"], #subtitle{color:%3;}"
                                 "#settingsCard{background:%4;border:1px solid %5;border-radius:10px;}"
                                 "QFrame[divider=\"true\"]{color:%5;}"
                                 "QLineEdit{background:%4;color:%2;border:1px solid %9;border-radius:6px;padding:4px 8px;}"
                                 "#presetButton{background:%4;color:%2;border:1px solid %9;border-radius:6px;padding:4px 8px;font-weight:600;}"
                                 "#presetButton::menu-indicator{image:none;width:0px;}"
                                 "#saveSettingsButton{background:%6;color:white;border:none;border-radius:8px;padding:10px 18px;font-weight:bold;}"
                                 "#savedBadge{background:%8;color:white;border-radius:8px;padding:10px 18px;font-weight:bold;}"
                                 "#infoBox{background:%7;border:1px solid %5;border-radius:8px;padding:12px;color:%3;}")
                      .arg(StyleKit::css(AppTheme::background()), text, muted, surface, border, accent,
                           StyleKit::cssRgba(AppTheme::accent(), 0.08))
                      .arg(StyleKit::css(StyleKit::legibleOn(QColor(0xFF0F9D58u), Qt::white)), StyleKit::css(AppTheme::fieldBorder())));
    // Chip colours are derived from theme colours, so the chips are restyled after every view
    // refresh as well.
    updateRoleChips();
}

void PosSettingsScreen::updateRoleChips()
{
    const QString accent = StyleKit::css(AppTheme::accent());
    // The chosen chip's tint as laid over the card, and the shade of the accent that reads on it.
    const QColor chosenFill = StyleKit::over(AppTheme::accent(), 0.15, AppTheme::surface());
    const QString chosenText = StyleKit::css(StyleKit::legibleOn(AppTheme::accent(), chosenFill));
    for (QPushButton* chip : m_roleChips) {
        // For an object name "roleChip_Deli Counter" this yields "Deli Counter", the stored
        // English role.
        const QString role = chip->objectName().mid(QStringLiteral("roleChip_").size());
        // A stored role that matches no preset leaves every chip unchecked.
        chip->setChecked(role == m_selectedRole);
        chip->setText(role == m_selectedRole ? QStringLiteral("✓ ") + roleText(role) : roleText(role));
        chip->setStyleSheet(role == m_selectedRole
                                ? QStringLiteral("QPushButton{background:%1;color:%2;border:2px solid %3;border-radius:14px;"
                                                 "padding:6px 12px;font-weight:bold;}")
                                      .arg(StyleKit::css(chosenFill), chosenText, accent)
                                : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                                                 "border-radius:14px;padding:6px 12px;}")
                                      .arg(StyleKit::css(AppTheme::textPrimary()), StyleKit::css(AppTheme::border())));
    }
}

void PosSettingsScreen::updateSaveBadge()
{
    // Exactly one of the two is visible: the button normally, the badge while m_justSaved holds.
    m_saveButton->setVisible(!m_justSaved);
    m_savedBadge->setVisible(m_justSaved);
}

void PosSettingsScreen::_loadSettings()
{
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    // The store is initialised before any getter reads it.
    prefs.init();
    m_cashierCtrl->setText(prefs.getCashierName());
    m_counterCtrl->setText(prefs.getCounterName());
    // The saved float is shown through Money's fixed2(), the form the field is later read back
    // from.
    m_openingFloatCtrl->setText(prefs.getOpeningFloat().fixed2());
    m_selectedRole = prefs.getPosRole();
    // m_isLoaded marks that the fields now hold stored values; the form page is shown at the end
    // of the method.
    m_isLoaded = true;
    updateRoleChips();
    m_pages->setCurrentIndex(1);
}

void PosSettingsScreen::_saveSettings()
{
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    // Names are saved trimmed; an empty name is stored as it is.
    prefs.saveCashierName(m_cashierCtrl->text().trimmed());
    prefs.saveCounterName(m_counterCtrl->text().trimmed());
    // A float text that does not read as a number is stored as 500.0, the default handed to
    // parseOr; an empty field gives 500 too.
    prefs.saveOpeningFloat(Money::fromAmount(NumberUtil::parseOr(m_openingFloatCtrl->text(), 500.0)));
    prefs.savePosRole(m_selectedRole);
    m_justSaved = true;
    updateSaveBadge();
    // The timer is bound to this screen, so it does not run after the screen is destroyed. Two
    // saves within two seconds leave both timers running, and the first one hides the badge early.
    QTimer::singleShot(2000, this, [this] {
        m_justSaved = false;
        updateSaveBadge();
    });
    TransientMessage m{tr("POS settings saved!"), MessageColors::success(), 2000};
    m.glyph = QStringLiteral("✓");
    TransientMessages::instance().show(m);
}

void PosSettingsScreen::selectRole(const QString& role)
{
    m_selectedRole = role;
    updateRoleChips();
}

// The name goes to the field only; it is stored on the next save.
void PosSettingsScreen::choosePresetCounter(const QString& name) { m_counterCtrl->setText(name); }

// The amount is shown through NumberUtil::fixed2, matching the text _loadSettings() puts in the
// field.
void PosSettingsScreen::setFloatPreset(int amount) { m_openingFloatCtrl->setText(NumberUtil::fixed2(amount)); }

/*
 * Builds and drives an on-screen letter keyboard inside a PosOverlay panel: a display box that
 * mirrors the text, rows of keys taken from TouchKeyboardState, and a bottom row of mode,
 * punctuation, space, clear and confirm keys. On each editing tap the field's current text is read
 * into m_state, the state applies the key, and changed() writes the result back to the field,
 * repaints the display and runs the caller's callback. Switching between letters and symbols
 * rebuilds every row. Shift only relabels the existing keys through m_letterKeys.
 */
#include "screens/pos/touch_keyboard_modal.h"
#include "widgets/style_kit.h"

#include "screens/pos/keypad_kit.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kKeyboardWidth = 580;
constexpr int kKeyboardKeyHeight = 42;
const QString kBackspace = QStringLiteral(u"\u232B");

// Short faces such as a letter or "123" get a 16-pixel font, and longer ones such as "SPACEBAR"
// get 11.
int labelSize(const QString& label) { return label.size() <= 3 ? 16 : 11; }
} // namespace

// The state starts from the field's current text, or from an empty string when no field is given.
// Without a field, the first edit closes the keyboard (see changed()).
TouchKeyboardModal::TouchKeyboardModal(QWidget* context, QLineEdit* controller, std::function<void()> onChanged,
                                       const QString& title)
    : PosOverlay(context), m_field(controller), m_onChanged(std::move(onChanged)),
      m_state(TouchKeyboardState::opening(controller ? controller->text() : QString()))
{
    setObjectName(QStringLiteral("touchKeyboard"));
    QToolButton* close = nullptr;
    panelLayout()->addLayout(KeypadKit::titleRow(QStringLiteral(u"\u2328"), AppTheme::accent(), title,
                                                 QStringLiteral("touchKeyboardClose"), &close));
    // The close button dismisses without confirming, but the field keeps what was already typed,
    // because every key writes through to it at once.
    connect(close, &QToolButton::clicked, this, [this] { done(false); });

    auto* box = new QFrame();
    box->setObjectName(QStringLiteral("touchKeyboardDisplayBox"));
    box->setStyleSheet(QStringLiteral("#touchKeyboardDisplayBox { background: %1; border: 2px solid %2; border-radius: 10px; }")
                           .arg(AppTheme::background().name(), AppTheme::accent().name()));
    box->setMinimumHeight(52);
    auto* bl = new QHBoxLayout(box);
    bl->setContentsMargins(14, 6, 8, 6);
    m_display = new QLabel();
    m_display->setObjectName(QStringLiteral("touchKeyboardDisplay"));
    m_display->setTextFormat(Qt::PlainText);
    // The Ignored horizontal policy keeps a long text from widening the fixed-width panel.
    m_display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_displayClear = new QToolButton();
    m_displayClear->setObjectName(QStringLiteral("touchKeyboardDisplayClear"));
    m_displayClear->setText(QStringLiteral(u"\u2297"));
    m_displayClear->setAutoRaise(true);
    m_displayClear->setFocusPolicy(Qt::NoFocus);
    m_displayClear->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; border: none;").arg(AppTheme::textMuted().name()));
    connect(m_displayClear, &QToolButton::clicked, this, &TouchKeyboardModal::clear);
    bl->addWidget(m_display, 1);
    bl->addWidget(m_displayClear);
    panelLayout()->addWidget(box);

    m_rows = new QWidget();
    m_rows->setLayoutDirection(Qt::LeftToRight); // the keys keep the keyboard's order in every language
    m_rows->setLayout(new QVBoxLayout());
    m_rows->layout()->setContentsMargins(0, 0, 0, 0);
    m_rows->layout()->setSpacing(0);
    panelLayout()->addWidget(m_rows);
    buildRows();
    refreshDisplay();
    // Rows and display are built before this, so the panel's height comes from a size hint that
    // already holds every key row. The width stays at 580 in both modes.
    panel()->setFixedWidth(kKeyboardWidth);
    setPanelSize(QSize(kKeyboardWidth, panelLayout()->totalSizeHint().height()));

    // The platform's own on-screen keyboard, where there is one; nothing happens without one.
    if (QInputMethod* im = QGuiApplication::inputMethod())
        im->show();
}

// Every key passes through here so that it lands in m_keys for keyButton(). The cast relies on the
// row always being a QHBoxLayout made by newRow, and flex is the key's stretch share within that
// row.
QPushButton* TouchKeyboardModal::buildKey(const QString& label, const QString& objectName, const QColor& bg, int flex,
                                          QLayout* row, std::function<void()> onTap)
{
    QPushButton* b = KeypadKit::key(label, objectName, bg, labelSize(label));
    b->setFixedHeight(kKeyboardKeyHeight);
    connect(b, &QPushButton::clicked, this, std::move(onTap));
    static_cast<QHBoxLayout*>(row)->addWidget(b, flex);
    m_keys << b;
    return b;
}

void TouchKeyboardModal::buildRows()
{
    auto* column = static_cast<QVBoxLayout*>(m_rows->layout());
    // The lists are emptied first so that keyButton() and refreshFaces() never reach buttons of
    // the layout being torn down. m_shift is reset because the symbols layout has no shift key.
    m_keys.clear();
    m_letterKeys.clear();
    m_shift = nullptr;
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Old keys are hidden at once but deleted later, because this runs from the mode key's
            // own clicked signal, and deleting that button inside its handler would destroy it
            // mid-signal.
            w->deleteLater();
        }
        delete item;
    }
    QList<QWidget*> hosts;
    // Each row is a host widget with its own horizontal layout. The hosts are collected so that
    // they can all be shown together at the end.
    auto newRow = [column, &hosts](int inset) {
        auto* host = new QWidget();
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(inset, 2, inset, 2);
        row->setSpacing(4); // 2-pixel margins on either side of each key
        column->addWidget(host);
        hosts << host;
        return row;
    };
    const QVector<QStringList> rows = m_state.characterRows();
    const bool letters = !m_state.symbolsMode;
    for (int r = 0; r < rows.size(); ++r) {
        // In letter mode the second row is inset 14 pixels on each side, and the third row starts
        // with a shift key of double stretch. Symbols mode has neither.
        QHBoxLayout* row = newRow(letters && r == 1 ? 14 : 0);
        if (letters && r == 2) {
            // The shift key starts with no face; refreshFaces() at the end gives it its label and
            // colour.
            m_shift = buildKey(QString(), QStringLiteral("touchKeyboardShift"), QColor(), 2, row, [this] { toggleShift(); });
        }
        for (const QString& key : rows[r]) {
            QPushButton* b = buildKey(m_state.keyLabel(key), QStringLiteral("touchKeyboardKey_") + key, QColor(), 1, row,
                                      [this, key] { typeChar(key); });
            // Each character key is paired with its raw key, so a shift change can relabel it
            // without a rebuild.
            m_letterKeys.append({b, key});
        }
        // The backspace key ends the third row in both modes.
        if (r == 2)
            buildKey(kBackspace, QStringLiteral("touchKeyboardBackspace"), MessageColors::warning(), 2, row, [this] { backspace(); });
    }
    QHBoxLayout* bottom = newRow(0);
    buildKey(letters ? QStringLiteral("123") : tr("ABC"), QStringLiteral("touchKeyboardMode"), AppTheme::primary(), 2, bottom,
             [this] { toggleSymbols(); });
    buildKey(QStringLiteral("."), QStringLiteral("touchKeyboardDot"), QColor(), 1, bottom, [this] { typeChar(QStringLiteral(".")); });
    buildKey(QStringLiteral("@"), QStringLiteral("touchKeyboardAt"), QColor(), 1, bottom, [this] { typeChar(QStringLiteral("@")); });
    // In the bottom row the stretch factors 2, 1, 1, 5, 2, 3 give the spacebar the widest share.
    buildKey(tr("SPACEBAR"), QStringLiteral("touchKeyboardSpace"), QColor(), 5, bottom, [this] { typeChar(QStringLiteral(" ")); });
    buildKey(tr("CLEAR"), QStringLiteral("touchKeyboardClear"), MessageColors::danger(), 2, bottom, [this] { clear(); });
    buildKey(tr("CONFIRM"), QStringLiteral("touchKeyboardConfirm"), MessageColors::success(), 3, bottom, [this] { done(true); });
    for (QWidget* host : hosts) // at once, also when the layout switches while the keyboard is open
        host->show();
    refreshFaces();
}

QPushButton* TouchKeyboardModal::keyButton(const QString& face) const
{
    // Matches the face as currently shown, so a letter has to be looked up in its present shifted
    // or unshifted form. The first match wins, and a face found on no key gives null.
    for (QPushButton* b : m_keys)
        if (b->text() == face)
            return b;
    return nullptr;
}

void TouchKeyboardModal::refreshFaces()
{
    for (const auto& [button, key] : m_letterKeys)
        button->setText(m_state.keyLabel(key));
    if (m_shift) {
        // While shift is on, the key reads "⇧ SHIFT" on the accent colour; otherwise it reads
        // "shift" on the border colour.
        const QString face = m_state.shiftOn ? QStringLiteral(u"\u21E7 SHIFT") : QStringLiteral("shift");
        m_shift->setText(face);
        KeypadKit::styleKey(m_shift, m_state.shiftOn ? AppTheme::accent() : AppTheme::border(), labelSize(face));
    }
}

void TouchKeyboardModal::refreshDisplay()
{
    const bool empty = m_state.text.isEmpty();
    m_display->setText(empty ? tr("Tap keys below to type...") : AppLocale::isolated(m_state.text));
    m_display->setStyleSheet(empty ? QStringLiteral("color: %1; font-size: 16px; background: transparent;")
                                         .arg(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background()).name())
                                   : QStringLiteral("color: %1; font-size: 16px; font-weight: 700; background: transparent;")
                                         .arg(AppTheme::textPrimary().name()));
    m_displayClear->setVisible(!empty);
}

void TouchKeyboardModal::typeChar(const QString& key)
{
    // The field is read first so that text changed in the field itself, by the platform keyboard
    // or by hand, is kept rather than overwritten by the state's older copy.
    if (m_field)
        m_state.text = m_field->text();
    const bool shiftWas = m_state.shiftOn;
    m_state.typeChar(key);
    // Typing a key can change the state's shift flag, and only then are the key faces relabelled.
    if (shiftWas != m_state.shiftOn)
        refreshFaces();
    changed();
}

void TouchKeyboardModal::backspace()
{
    if (m_field)
        m_state.text = m_field->text();
    m_state.backspace();
    changed();
}

void TouchKeyboardModal::clear()
{
    // The field is not read here, since the result is empty whatever it held.
    m_state.clear();
    changed();
}

void TouchKeyboardModal::toggleShift()
{
    m_state.toggleShift();
    refreshFaces();
}

void TouchKeyboardModal::toggleSymbols()
{
    m_state.toggleSymbols();
    // The character set changes, so the rows are rebuilt rather than relabelled.
    buildRows();
}

void TouchKeyboardModal::changed()
{
    // The field went away with its owner, so the keyboard closes unconfirmed.
    if (!m_field) {
        done(false);
        return;
    }
    // The field is written before the display and the callback, so the callback already sees the
    // new text.
    m_field->setText(m_state.text);
    refreshDisplay();
    if (m_onChanged)
        m_onChanged();
}

TouchKeyboardModal* showTouchKeyboardModal(QWidget* context, QLineEdit* controller, std::function<void()> onChanged,
                                           const QString& title)
{
    auto* modal = new TouchKeyboardModal(context, controller, std::move(onChanged), title);
    // open() shows the overlay and returns without waiting for it to close.
    modal->open();
    return modal;
}

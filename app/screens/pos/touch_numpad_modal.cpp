/*
 * Builds and drives an on-screen number pad inside a PosOverlay panel: a tappable display, a grid
 * of keys laid out from TouchNumpadState::rows(), and CLEAR and DONE buttons. On each key the
 * field's current text is read into m_state, the state applies the key, and changed() writes the
 * result back, refreshes the display and runs the caller's callback. Tapping the display toggles
 * the state's select-all mode, which shows only on the display, fading its tint and border over
 * 150 ms through a QVariantAnimation. attachTouchNumpad puts a trailing dial-pad action on a field
 * that runs a given opener.
 */
#include "screens/pos/touch_numpad_modal.h"

#include "screens/pos/keypad_kit.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kWidth = 320;
constexpr int kKeyHeight = 58; // keys 1.5 times as wide as high in a 320-pixel dialog
} // namespace

TouchNumpadModal::TouchNumpadModal(QWidget* context, QLineEdit* controller, bool allowDecimal,
                                   std::function<void()> onChanged, const QString& title)
    : PosOverlay(context), m_field(controller), m_onChanged(std::move(onChanged)),
      m_state(TouchNumpadState::opening(controller ? controller->text() : QString(), allowDecimal))
{
    setObjectName(QStringLiteral("touchNumpad"));
    setLayoutDirection(Qt::LeftToRight); // digits keep their calculator order in every language
    QToolButton* close = nullptr;
    panelLayout()->addLayout(KeypadKit::titleRow(QStringLiteral(u"\u2637"), AppTheme::accent(), title,
                                                 QStringLiteral("touchNumpadClose"), &close));
    connect(close, &QToolButton::clicked, this, [this] { done(false); });

    m_display = new QFrame();
    m_display->setObjectName(QStringLiteral("touchNumpadDisplay"));
    m_display->setCursor(Qt::PointingHandCursor);
    m_display->setMinimumHeight(64);
    // This filter turns presses on the display frame into tapDisplay(). The badge and text are
    // transparent to the mouse, so a press on them still reaches the frame.
    m_display->installEventFilter(this);
    auto* dl = new QHBoxLayout(m_display);
    dl->setContentsMargins(14, 6, 14, 6);
    m_badge = new QLabel(tr("SELECT ALL"));
    m_badge->setObjectName(QStringLiteral("touchNumpadSelectAll"));
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 4px; padding: 2px 6px; "
                                          "font-size: 10px; font-weight: 700;")
                               .arg(AppTheme::accent().name()));
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = new QLabel();
    m_text->setObjectName(QStringLiteral("touchNumpadText"));
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    dl->addWidget(m_badge);
    dl->addWidget(m_text, 1);
    panelLayout()->addWidget(m_display);

    auto* grid = new QGridLayout();
    grid->setSpacing(8);
    const QVector<QStringList> rows = m_state.rows();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString label = rows[r][c];
            const bool back = label == QStringLiteral(u"\u232B");
            // Object names follow the label, as in "touchNumpadKey7" or "touchNumpadKey00". Only
            // "." and "⌫" get word names instead.
            QString name = QStringLiteral("touchNumpadKey") + label;
            if (label == QLatin1String("."))
                name = QStringLiteral("touchNumpadKeyPoint");
            else if (back)
                name = QStringLiteral("touchNumpadBackspace");
            QPushButton* b = KeypadKit::key(label, name, back ? MessageColors::warning() : QColor(), 22);
            b->setFixedHeight(kKeyHeight);
            // Backspace goes to backspace(); every other key passes its own label to addChar().
            if (back)
                connect(b, &QPushButton::clicked, this, &TouchNumpadModal::backspace);
            else
                connect(b, &QPushButton::clicked, this, [this, label] { addChar(label); });
            // Each key sits at its row and column in the state's layout, so the grid follows
            // rows() exactly.
            grid->addWidget(b, r, c);
            m_keys << b;
        }
    }
    panelLayout()->addLayout(grid);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(8);
    QPushButton* clearButton = KeypadKit::actionButton(tr("CLEAR"), QStringLiteral("touchNumpadClear"),
                                                       AppTheme::accent(), true);
    QPushButton* doneButton = KeypadKit::actionButton(tr("DONE"), QStringLiteral("touchNumpadDone"), AppTheme::accent());
    // CLEAR empties the text and writes it through like a key does; DONE closes with done(true).
    connect(clearButton, &QPushButton::clicked, this, &TouchNumpadModal::clear);
    connect(doneButton, &QPushButton::clicked, this, [this] { done(true); });
    actions->addWidget(clearButton, 1);
    actions->addWidget(doneButton, 1);
    panelLayout()->addLayout(actions);

    // The display is refreshed and the keys are in place before measuring, so the height hint
    // covers the whole panel.
    refresh();
    panel()->setFixedWidth(kWidth);
    setPanelSize(QSize(kWidth, panelLayout()->totalSizeHint().height()));
}

QPushButton* TouchNumpadModal::keyButton(const QString& label) const
{
    for (QPushButton* b : m_keys)
        if (b->text() == label)
            return b;
    return nullptr;
}

void TouchNumpadModal::addChar(const QString& key)
{
    // The field is read first so that text edited in the field itself is kept rather than replaced
    // by the state's older copy.
    if (m_field)
        m_state.text = m_field->text();
    m_state.addChar(key);
    changed();
}

void TouchNumpadModal::backspace()
{
    if (m_field)
        m_state.text = m_field->text();
    m_state.backspace();
    changed();
}

void TouchNumpadModal::clear()
{
    m_state.clear();
    changed();
}

void TouchNumpadModal::tapDisplay()
{
    // Select-all changes only the display mode, so nothing is written to the field and the
    // callback is not run.
    m_state.tapDisplay();
    refresh();
}

void TouchNumpadModal::changed()
{
    if (!m_field) { // the field went away with its owner: nothing left to edit
        done(false);
        return;
    }
    // The field is written before the refresh and the callback, so the callback sees the new text.
    m_field->setText(m_state.text);
    refresh();
    if (m_onChanged)
        m_onChanged();
}

void TouchNumpadModal::paintDisplay(qreal selectAll)
{
    // selectAll from 0 (plain: the background colour, a 1-pixel border) to 1 (tinted with the
    // accent colour, a 2-pixel border).
    const QColor accent = AppTheme::accent();
    const QColor plain = AppTheme::background();
    const QColor tint = withOpacity(accent, 0.12);
    // The tint laid over the background, mixed by the animation's progress.
    const auto over = [&](qreal a) {
        // Each channel is plain × (1 − t) + tint × t, where t is the tint's own alpha scaled by
        // the progress: progress 0 gives the plain background, and progress 1 mixes in the tint's
        // full alpha share.
        const qreal t = tint.alphaF() * a;
        return QColor::fromRgbF(plain.redF() * (1 - t) + tint.redF() * t, plain.greenF() * (1 - t) + tint.greenF() * t,
                                plain.blueF() * (1 - t) + tint.blueF() * t);
    };
    // The border jumps from 1 to 2 pixels halfway through: at 0.49 it is 1, at 0.5 it is 2.
    m_display->setStyleSheet(QStringLiteral("#touchNumpadDisplay { background: %1; border: %2px solid %3; border-radius: 10px; }")
                                 .arg(over(selectAll).name(), QString::number(selectAll >= 0.5 ? 2 : 1), accent.name()));
}

void TouchNumpadModal::refresh()
{
    const QColor accent = AppTheme::accent();
    const bool all = m_state.selectAll;
    const qreal target = all ? 1.0 : 0.0;
    // On the first refresh the display is painted at its target straight away, so the opening
    // state appears without a fade.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(150);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { paintDisplay(v.toReal()); });
        paintDisplay(target);
    } else if (m_animation->endValue().toReal() != target) {
        // A reversal mid-fade starts from where the fade is, for example 0.3 back to 0 instead of
        // jumping to 1 first. An idle animation runs the full way from the opposite end.
        const qreal from = m_animation->state() == QAbstractAnimation::Running ? m_animation->currentValue().toReal() : 1.0 - target;
        m_animation->stop();
        m_animation->setStartValue(from);
        m_animation->setEndValue(target);
        m_animation->start();
    }
    m_animation->setEndValue(target);
    m_badge->setVisible(all);
    // In select-all mode the text is drawn in the accent colour at 60% opacity and underlined,
    // next to the visible badge.
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 28px; font-weight: 800; background: transparent; %2")
                              .arg(cssRgba(accent, all ? 0.6 : 1.0), all ? QStringLiteral("text-decoration: underline;") : QString()));
    m_text->setText(m_state.displayText());
}

bool TouchNumpadModal::eventFilter(QObject* watched, QEvent* event)
{
    // Presses on the display never reach PosOverlay's filter. Only the left button toggles
    // select-all, and other buttons are swallowed.
    if (watched == m_display && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            tapDisplay();
        return true;
    }
    return PosOverlay::eventFilter(watched, event);
}

TouchNumpadModal* showTouchNumpadModal(QWidget* context, QLineEdit* controller, bool allowDecimal,
                                       std::function<void()> onChanged, const QString& title)
{
    auto* modal = new TouchNumpadModal(context, controller, allowDecimal, std::move(onChanged), title);
    // open() shows the overlay and returns without waiting for it to close.
    modal->open();
    return modal;
}

void attachTouchNumpad(QLineEdit* field, const QString& toolTip, std::function<void()> open)
{
    // The symbol label is rendered once into a pixmap for the icon and then deleted. The action is
    // parented to the field, so it goes when the field does.
    QLabel* face = KeypadKit::symbolLabel(QStringLiteral(u"\u2637"), AppTheme::accent(), 18);
    face->resize(20, 20);
    auto* action = new QAction(QIcon(face->grab()), toolTip, field);
    delete face;
    // The name extends the field's own, so a field named "price" gets an action named
    // "priceNumpad".
    action->setObjectName(field->objectName() + QStringLiteral("Numpad"));
    action->setToolTip(toolTip);
    field->addAction(action, QLineEdit::TrailingPosition);
    // With the field as context, the connection ends when the field is destroyed, so `open` is
    // never run for a field that no longer exists.
    QObject::connect(action, &QAction::triggered, field, std::move(open));
}

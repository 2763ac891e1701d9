#include "screens/pos/numpad_drawer.h"

#include "screens/pos/keypad_kit.h"
#include "screens/pos/pos_keypad_button.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kContentHeight = 440;
}

NumpadDrawer::NumpadDrawer(QLineEdit* entryField, QWidget* parent) : QWidget(parent), m_entry(entryField)
{
    setObjectName(QStringLiteral("posNumpadDrawer"));
    setFixedHeight(kContentHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(10);

    QToolButton* closeButton = nullptr;
    column->addLayout(KeypadKit::titleRow(QStringLiteral(u"\u2637"), AppTheme::accent(), tr("Touch Numpad Keypad"),
                                          QStringLiteral("posNumpadDrawerClose"), &closeButton));
    connect(closeButton, &QToolButton::clicked, this, &NumpadDrawer::closeDrawer);

    auto* box = new QFrame();
    box->setObjectName(QStringLiteral("posNumpadDrawerDisplayBox"));
    box->setStyleSheet(QStringLiteral("#posNumpadDrawerDisplayBox { background: %1; border: 1px solid %2; border-radius: 8px; }")
                           .arg(AppTheme::background().name(), AppTheme::border().name()));
    box->setFixedHeight(52);
    auto* bl = new QHBoxLayout(box);
    bl->setContentsMargins(12, 4, 6, 4);
    bl->setSpacing(8);
    bl->addWidget(KeypadKit::symbolLabel(QStringLiteral(u"\u2328"), KeypadKit::mutedInk(), 18));
    m_display = new QLabel();
    m_display->setObjectName(QStringLiteral("posNumpadDrawerDisplay"));
    m_display->setTextFormat(Qt::PlainText);
    m_display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bl->addWidget(m_display, 1);
    m_backspace = new QToolButton();
    m_backspace->setObjectName(QStringLiteral("posNumpadDrawerBackspace"));
    m_backspace->setText(QStringLiteral(u"\u232B"));
    m_backspace->setFocusPolicy(Qt::NoFocus);
    m_backspace->setCursor(Qt::PointingHandCursor);
    m_backspace->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; font-size: 20px; padding: 0 8px; }")
                                   .arg(MessageColors::warning().name()));
    connect(m_backspace, &QToolButton::clicked, this, &NumpadDrawer::backspace);
    bl->addWidget(m_backspace);
    column->addWidget(box);

    // Calculator layout, 7 at the top left; the rows share the free height.
    const QColor accent = AppTheme::accent();
    const QColor warning = MessageColors::warning();
    const QColor danger = MessageColors::danger();
    const QList<QList<QPair<QString, QColor>>> rows = {
        {{QStringLiteral("7"), {}}, {QStringLiteral("8"), {}}, {QStringLiteral("9"), {}}, {QStringLiteral("+"), accent}},
        {{QStringLiteral("4"), {}}, {QStringLiteral("5"), {}}, {QStringLiteral("6"), {}}, {QStringLiteral("-"), warning}},
        {{QStringLiteral("1"), {}}, {QStringLiteral("2"), {}}, {QStringLiteral("3"), {}}, {QStringLiteral("*"), accent}},
        {{QStringLiteral("0"), {}}, {QStringLiteral("."), {}}, {QStringLiteral("CLR"), danger}},
    };
    // The digits keep their calculator order in every language; the title, the display and the
    // actions follow the screen's direction.
    auto* keypadHost = new QWidget();
    keypadHost->setObjectName(QStringLiteral("posNumpadDrawerKeypad"));
    keypadHost->setLayoutDirection(Qt::LeftToRight);
    auto* keypad = new QVBoxLayout(keypadHost);
    keypad->setContentsMargins(0, 0, 0, 0);
    keypad->setSpacing(6);
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout();
        line->setSpacing(6);
        for (const auto& [label, color] : row) {
            // Only the clear key has a word on it; the key is known by its English name.
            auto* key = new PosKeypadButton(label == QLatin1String("CLR") ? tr("CLR") : label, color);
            key->setObjectName(QStringLiteral("posNumpadDrawerKey") + label);
            connect(key, &QPushButton::clicked, this, [this, label] { pressKey(label); });
            line->addWidget(key, 1);
        }
        keypad->addLayout(line, 1);
    }
    column->addWidget(keypadHost, 1);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(8);
    QPushButton* setQtyButton = KeypadKit::actionButton(QStringLiteral(u"\u270E ") + tr("SET QTY"), QStringLiteral("posNumpadDrawerSetQty"),
                                                        AppTheme::primary());
    QPushButton* discountButton = KeypadKit::actionButton(tr("% DISCOUNT %"), QStringLiteral("posNumpadDrawerDiscount"),
                                                          warning);
    QPushButton* addButton = KeypadKit::actionButton(tr("ADD ITEM"), QStringLiteral("posNumpadDrawerAddItem"),
                                                     MessageColors::success());
    addButton->setIcon(Glyphs::icon(QStringLiteral("add_shopping_cart"), Qt::white, 18));
    for (QPushButton* b : {setQtyButton, discountButton, addButton}) {
        b->setFixedHeight(42);
        actions->addWidget(b, 1);
    }
    connect(setQtyButton, &QPushButton::clicked, this, &NumpadDrawer::setQty);
    connect(discountButton, &QPushButton::clicked, this, &NumpadDrawer::discount);
    connect(addButton, &QPushButton::clicked, this, &NumpadDrawer::addItem);
    column->addLayout(actions);

    if (QLineEdit* field = entry())
        connect(field, &QLineEdit::textChanged, this, &NumpadDrawer::refresh);
    refresh();
}

NumpadDrawer* NumpadDrawer::open(QWidget* screen, QLineEdit* entry)
{
    auto* content = new NumpadDrawer(entry);
    ModalSheet* sheet = ModalSheet::open(screen, content, 0.9);
    sheet->setMaxPanelWidth(720);
    content->m_sheet = sheet;
    // The sheet goes with the screen it types into.
    connect(screen, &QObject::destroyed, sheet, [sheet] { sheet->done(0); });
    return content;
}

void NumpadDrawer::refresh()
{
    QLineEdit* field = entry();
    const QString text = field ? field->text() : QString();
    const bool empty = text.isEmpty();
    m_display->setText(empty ? tr("Tap keypad (e.g. 5+, 1-, 5*SKU)...") : AppLocale::leftToRight(text));
    m_display->setStyleSheet(empty ? QStringLiteral("color: %1; font-size: 15px; background: transparent;").arg(KeypadKit::mutedInk().name())
                                   : QStringLiteral("color: %1; font-size: 18px; font-weight: 800; background: transparent;")
                                         .arg(AppTheme::textPrimary().name()));
    m_backspace->setVisible(!empty);
}

void NumpadDrawer::pressKey(const QString& label)
{
    if (!m_entry)
        return;
    if (label == QLatin1String("CLR"))
        m_entry->clear();
    else
        emit digitPressed(label);
    refresh();
    emit refocusRequested();
}

void NumpadDrawer::backspace()
{
    QLineEdit* field = entry();
    if (!field)
        return;
    QString text = field->text();
    if (!text.isEmpty()) {
        text.chop(1);
        field->setText(text);
    }
    refresh();
}

// The sheet deletes the drawer later, not in closeDrawer(): a signal may follow it.
void NumpadDrawer::setQty()
{
    emit setQtyRequested();
    closeDrawer();
}

void NumpadDrawer::discount()
{
    closeDrawer();
    emit discountRequested();
}

void NumpadDrawer::addItem()
{
    const QString text = entry() ? entry()->text() : QString();
    // This drawer closes first: the submission may open the checkout, which must stay open.
    closeDrawer();
    emit addItemRequested(text);
}

void NumpadDrawer::closeDrawer()
{
    if (m_sheet)
        m_sheet->done(0);
}

#include "screens/pos/receipt_dialog.h"

#include "screens/pos/receipt_print.h"
#include "widgets/job_progress.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/qr_code_widget.h"
#include "widgets/transient_messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPrinter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kPaperWidth = 340;   // inside the 380-wide scroll area, beside its scroll bar
constexpr int kPaperPadding = 14;
constexpr int kContentWidth = kPaperWidth - 2 * kPaperPadding;

PagedOutput::PrintDialogRunner& printRunner()
{
    static PagedOutput::PrintDialogRunner runner;
    return runner;
}

QFont mono(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QLabel* text(const QString& value, int pixelSize, bool bold, const char* color = "#111111", bool monospace = false)
{
    auto* l = new QLabel(value);
    QFont f = monospace ? mono(pixelSize, bold) : QFont();
    if (!monospace) {
        f.setPixelSize(pixelSize);
        f.setBold(bold);
    }
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QFrame* rule(bool thick = false)
{
    auto* r = new QFrame();
    r->setFixedHeight(thick ? 2 : 1);
    r->setStyleSheet(thick ? QStringLiteral("background: #111111;") : QStringLiteral("background: #BBBBBB;"));
    return r;
}

QWidget* row(const ReceiptRow& r, bool rightToLeft)
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("receiptRow"));
    w->setProperty("label", r.label);
    w->setProperty("value", r.value);
    auto* label = new QLabel(r.label);
    auto* value = new QLabel(r.value);
    for (QLabel* l : {label, value}) {
        l->setFont(mono(11, r.bold));
        l->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    }
    // The label at the reading side, the value at the other (a value under its label too).
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    value->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rightToLeft ? Qt::AlignLeft : Qt::AlignRight));
    // A value too long to sit beside its label (a long voucher number) takes the next line whole.
    const QFontMetrics fm(mono(11, r.bold));
    if (fm.horizontalAdvance(r.label) + 8 + fm.horizontalAdvance(r.value) > kContentWidth) {
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 1, 0, 1);
        v->setSpacing(0);
        v->addWidget(label);
        v->addWidget(value);
        return w;
    }
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 1, 0, 1);
    h->addWidget(label);
    h->addStretch(1);
    h->addWidget(value);
    return w;
}

// The name at the reading side of its column (a long name takes as many lines as it needs), the
// quantity centred, the total at the other edge whatever the direction of the texts themselves (a
// Latin name, a number set left to right); the quantity and the total stand on the name's first line.
QWidget* itemRow(const QString& name, const QString& qty, const QString& total, bool bold)
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("receiptItem"));
    w->setProperty("name", name);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 1, 0, 1);
    h->setSpacing(0);
    const QFont f = mono(11, bold);
    const int unit = kContentWidth / 9;
    auto* n = new QLabel(name);
    n->setObjectName(QStringLiteral("receiptItemName"));
    n->setWordWrap(true);
    n->setTextInteractionFlags(Qt::NoTextInteraction);
    n->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    n->setFixedWidth(unit * 4 - 4);
    auto* q = new QLabel(qty);
    auto* t = new QLabel(total);
    t->setObjectName(QStringLiteral("receiptItemTotal"));
    q->setFixedWidth(unit * 2);
    q->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t->setAlignment(Qt::AlignTrailing | Qt::AlignTop);
    for (QLabel* l : {n, q, t}) {
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    }
    h->addWidget(n, 0, Qt::AlignTop);
    h->addSpacing(4);
    h->addWidget(q, 0, Qt::AlignTop);
    h->addStretch(1);
    h->addWidget(t, 0, Qt::AlignTop);
    return w;
}

// A key that types text into a field: printable characters without Ctrl, Alt or Meta.
bool isTypedText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

// A push button whose text is laid out in the button's own direction (the painter would take the
// application's), so the arrows of the English captions stay where they belong in Arabic.
class DirectedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        p.setLayoutDirection(layoutDirection());
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_PushButton, option);
    }
};

} // namespace

ReceiptDialog::ReceiptDialog(ReceiptModel model, Callback onClose, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), m_model(std::move(model)),
      m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("receiptDialog"));
    setWindowTitle(tr("Receipt"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    refreshView();
}

ReceiptDialog* ReceiptDialog::open(QWidget* anchor, const ReceiptInput& input, Callback onClose)
{
    QWidget* window = anchor ? anchor->window() : nullptr;
    auto* dialog = new ReceiptDialog(ReceiptModel::build(input), std::move(onClose), window);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->QDialog::open();
    return dialog;
}

void ReceiptDialog::setTypeAheadField(QLineEdit* field) { m_typeAhead = field; }

void ReceiptDialog::setPrintDialogRunnerForTesting(PagedOutput::PrintDialogRunner runner) { printRunner() = std::move(runner); }

void ReceiptDialog::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    m_scroll = new QScrollArea();
    m_scroll->setObjectName(QStringLiteral("receiptScroll"));
    m_scroll->setFixedSize(380, 480);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #FFFFFF; border: 1px solid #DDDDDD; }"));
    m_scroll->setWidget(buildPaper());
    column->addWidget(m_scroll, 0, Qt::AlignHCenter);

    m_scrollAnimation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(150);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Dragging the bar or turning the wheel takes over from a running scroll.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::actionTriggered, m_scrollAnimation, &QPropertyAnimation::stop);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(10);
    m_reprint = new DirectedButton();
    m_reprint->setObjectName(QStringLiteral("receiptReprintButton"));
    m_done = new DirectedButton();
    m_done->setObjectName(QStringLiteral("receiptDoneButton"));
    for (QPushButton* b : {m_reprint, m_done}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFixedHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        actions->addWidget(b, 1);
    }
    connect(m_reprint, &QPushButton::clicked, this, &ReceiptDialog::_printReceipt);
    connect(m_done, &QPushButton::clicked, this, &ReceiptDialog::_finishAndClose);
    column->addLayout(actions);
    setFixedWidth(580);
}

QWidget* ReceiptDialog::buildPaper()
{
    auto* paper = new QWidget();
    paper->setObjectName(QStringLiteral("receiptPaper"));
    paper->setAttribute(Qt::WA_StyledBackground, true);
    paper->setStyleSheet(QStringLiteral("#receiptPaper { background: #FFFFFF; }"));
    paper->setFixedWidth(kPaperWidth);
    // The paper reads in the receipt's own language.
    paper->setLayoutDirection(m_model.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    auto* v = new QVBoxLayout(paper);
    v->setContentsMargins(kPaperPadding, kPaperPadding, kPaperPadding, kPaperPadding);
    v->setSpacing(4);
    const ReceiptModel& m = m_model;

    m_storeIcon = new QLabel();
    m_storeIcon->setAlignment(Qt::AlignHCenter);
    v->addWidget(m_storeIcon, 0, Qt::AlignHCenter);
    QLabel* company = text(m.company, 16, true);
    company->setObjectName(QStringLiteral("receiptCompany"));
    v->addWidget(company);
    QLabel* branch = text(m.branchName, 12, true);
    branch->setObjectName(QStringLiteral("receiptBranch"));
    v->addWidget(branch);
    if (!m.address.isEmpty())
        v->addWidget(text(m.address, 11, false, "#444444"));
    if (!m.trnLine.isEmpty()) {
        QLabel* trn = text(m.trnLine, 11, true);
        trn->setObjectName(QStringLiteral("receiptTrn"));
        v->addWidget(trn);
    }
    QLabel* title = text(m.title, 13, true);
    QFont tf = title->font();
    if (!m.title.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))))
        tf.setLetterSpacing(QFont::AbsoluteSpacing, 1); // Arabic letters spaced apart would not join
    title->setFont(tf);
    v->addWidget(title);
    v->addWidget(rule());
    for (const ReceiptRow& r : m.infoRows)
        v->addWidget(row(r, m.rightToLeft()));
    v->addWidget(rule());
    v->addWidget(itemRow(m.itemHead, m.qtyHead, m.totalHead, true));
    v->addWidget(rule());
    for (const ReceiptItemRow& i : m.items)
        v->addWidget(itemRow(i.name, i.qty, i.total, false));
    v->addWidget(rule());
    for (const ReceiptRow& r : m.totalRows)
        v->addWidget(row(r, m.rightToLeft()));
    v->addWidget(rule(true));
    for (const ReceiptRow& r : m.paymentRows)
        v->addWidget(row(r, m.rightToLeft()));
    v->addWidget(rule());
    if (m.hasQr()) {
        m_qr = new QrCodeWidget(m.qrPayload);
        m_qr->setFixedSize(110, 110);
        v->addWidget(m_qr, 0, Qt::AlignHCenter);
        v->addWidget(text(m.qrCaptionArabic, 9, true, "#111111", true));
        v->addWidget(text(m.qrCaption, 8, false, "#777777"));
    } else {
        QLabel* notice = text(m.qrNotice, 9, true, "#B3261E");
        notice->setObjectName(QStringLiteral("receiptQrNotice"));
        v->addWidget(notice);
    }
    v->addWidget(rule());
    v->addWidget(text(m.thanks, 11, true, "#111111", true));
    v->addWidget(text(m.returnsNote, 9, false, "#777777"));
    return paper;
}

void ReceiptDialog::fitPaper()
{
    // As high as its texts need at its width, in the fonts they have once styled (wrapped lines
    // and Arabic text take more height than before).
    QWidget* paper = m_scroll->widget();
    paper->ensurePolished();
    paper->resize(kPaperWidth, paper->layout()->totalHeightForWidth(kPaperWidth));
}

void ReceiptDialog::refreshView()
{
    setStyleSheet(QStringLiteral("#receiptDialog { background: %1; }").arg(AppTheme::surface().name()));
    Glyphs::setOn(m_storeIcon, QStringLiteral("storefront"), AppTheme::primary(), 34);
    setSelectedButton(m_selected);
    fitPaper();
}

void ReceiptDialog::setSelectedButton(int index)
{
    m_selected = index == 0 ? 0 : 1;
    const QString accent = AppTheme::accent().name();
    const QString filled = QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                          "font-weight: 700; padding: 0 10px; }")
                               .arg(accent);
    m_reprint->setText(m_selected == 0 ? tr("← REPRINT RECEIPT") : tr("REPRINT RECEIPT"));
    m_reprint->setIcon(Glyphs::icon(QStringLiteral("receipt_long"), m_selected == 0 ? QColor(Qt::white) : AppTheme::accent(), 18));
    m_reprint->setStyleSheet(m_selected == 0 ? filled
                                             : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                                                              "border-radius: 8px; font-weight: 700; padding: 0 10px; }")
                                                   .arg(accent));
    m_done->setText(m_selected == 1 ? tr("DONE / NEW SALE (Enter / Esc)") : tr("DONE / NEW SALE →"));
    m_done->setIcon(Glyphs::icon(QStringLiteral("check"), Qt::white, 18));
    m_done->setStyleSheet(m_selected == 1 ? filled
                                          : QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                                           "font-weight: 700; padding: 0 10px; }")
                                                .arg((AppTheme::isDark() ? AppTheme::border() : AppTheme::textMuted()).name()));
}

bool ReceiptDialog::isScrolling() const { return m_scrollAnimation->state() == QAbstractAnimation::Running; }

void ReceiptDialog::scrollBy(int delta)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (!m_scroll->widget() || !m_scroll->widget()->isVisible())
        return; // nothing laid out yet
    // From where a running scroll is going, so quick presses add up.
    const int from = m_scrollAnimation->state() == QAbstractAnimation::Running ? m_scrollAnimation->endValue().toInt() : bar->value();
    const int target = std::clamp(from + delta, bar->minimum(), bar->maximum());
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

void ReceiptDialog::_printReceipt()
{
    if (m_printing || m_finished)
        return;
    m_printing = true;
    QPointer<ReceiptDialog> self(this);
    // The printer is chosen here; the receipt is painted onto it by a job off the UI thread.
    auto document = std::make_shared<ReceiptDocument>(m_model);
    std::shared_ptr<QPrinter> printer = ReceiptPrint::askForPrinter(*document, this, printRunner());
    if (!self)
        return;
    m_printing = false;
    if (printer) {
        const QString number = m_model.infoRows.empty() ? QString() : m_model.infoRows.front().value;
        JobProgress::run(
            this, JobProgress::printingTitle(tr("Receipt %1").arg(number)),
            [document, printer](JobControl& control) { return PagedOutput::printPages(*document, *printer, ReceiptPrint::kPrintedWidthMm, &control); },
            [](const JobResult& result) {
                // Said only once the printer took the receipt; a cancelled job says nothing.
                if (result.outcome == JobResult::Completed)
                    TransientMessages::instance().showSuccess(tr("Sending job to Thermal Receipt Printer..."));
                else if (result.outcome == JobResult::Failed)
                    TransientMessages::instance().showError(tr("The receipt could not be printed."));
            });
    }
    setSelectedButton(1);
}

void ReceiptDialog::_finishAndClose()
{
    if (m_finished || m_printing)
        return;
    m_finished = true;
    m_scrollAnimation->stop();
    // The keyboard goes back to the window the receipt belongs to (the counter's next scan),
    // asked for before the receipt goes so that no key typed meanwhile falls between the two.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        owner->activateWindow();
    QDialog::done(QDialog::Accepted);
    Callback onClose = std::move(m_onClose);
    m_onClose = nullptr;
    deleteLater();
    if (onClose)
        onClose();
}

void ReceiptDialog::done(int result)
{
    if (m_finished) {
        QDialog::done(result);
        return;
    }
    _finishAndClose(); // accept, reject and closing the window all end the sale the same way
}

void ReceiptDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_finished) {
        // Closed, but still the window the keys came to: they are the counter's.
        if (m_typeAhead)
            QCoreApplication::sendEvent(m_typeAhead, event);
        event->accept();
        return;
    }
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        scrollBy(-80);
        break;
    case Qt::Key_Down:
        scrollBy(80);
        break;
    case Qt::Key_Left:
        setSelectedButton(0);
        break;
    case Qt::Key_Right:
        setSelectedButton(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selected == 0)
            _printReceipt();
        else
            _finishAndClose();
        break;
    case Qt::Key_Escape:
        _finishAndClose();
        break;
    default:
        // A code typed or scanned while the receipt is up is kept in the counter's field for the
        // next cart.
        if (m_typeAhead && isTypedText(event)) {
            m_typeAhead->insert(event->text());
            break;
        }
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReceiptDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitPaper();
    setFocus(Qt::OtherFocusReason);
    // Asked again once the window is up, while the receipt is still shown.
    QPointer<ReceiptDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && !self->m_finished) {
            self->activateWindow();
            self->setFocus(Qt::OtherFocusReason);
        }
    });
}

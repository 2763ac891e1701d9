/*
 * Lays out the timesheets view in four stacked parts: a header with the log button, the stopwatch
 * card, the status and search filters, and the table or its empty text. The parts are rearranged
 * whenever the window crosses the narrow width. The stopwatch is shared: its buttons call start,
 * pause and stop, and renderStopwatch repaints the card from its state, rescheduling a single-shot
 * tick while it runs. The filters feed renderTable, which applies them to the table model and
 * picks between the table and the empty text. The log dialog is made on first use, kept between
 * openings, and made again after a language change.
 */
#include "screens/timesheets/timesheets_screen.h"

#include "screens/timesheets/log_time_dialog.h"
#include "timesheets/timesheet_records.h"
#include "screens/timesheets/timesheets_table.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window 749 pixels wide or less uses the narrow arrangement; 750 or more uses the wide one.
constexpr int kNarrowBelow = 750;

// Colours go into the style sheets with their alpha, as #AARRGGBB.
QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

} // namespace

TimesheetsScreen::TimesheetsScreen(const Json& user, const Workspace& workspace, Callback onRefresh, std::shared_ptr<Stopwatch> stopwatch,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timesheetsScreen"));
    // Single-shot because renderStopwatch restarts it each time with the delay to the next whole
    // second. The ticks form a chain that ends when the stopwatch stops running.
    m_tick = new QTimer(this);
    m_tick->setSingleShot(true);
    connect(m_tick, &QTimer::timeout, this, &TimesheetsScreen::renderStopwatch);
    // The widgets must exist before setArguments, which fills the table model and repaints the
    // stopwatch through them. arrange, called inside build, runs renderStopwatch before any
    // stopwatch is set, and its null check allows that.
    build();
    setArguments(user, workspace, std::move(onRefresh), std::move(stopwatch));
    applyColours();
}

TimesheetsScreen::~TimesheetsScreen() = default;

LogTimeDialog* TimesheetsScreen::logDialog() const { return m_dialog; }

void TimesheetsScreen::setArguments(const Json& user, const Workspace& workspace, Callback onRefresh, std::shared_ptr<Stopwatch> stopwatch)
{
    m_user = user;
    // A workspace without a timesheets list gets an empty one and a missing stopwatch gets a fresh
    // one, so the rest of the view uses both without checks.
    m_timesheets = workspace.timesheets ? workspace.timesheets : makeSharedRecords<Timesheet>();
    m_onRefresh = std::move(onRefresh);
    m_stopwatch = stopwatch ? std::move(stopwatch) : std::make_shared<Stopwatch>();
    // An existing dialog is pointed at the new user and callback; its fields keep their texts.
    if (m_dialog)
        m_dialog->setArguments(m_user, m_onRefresh);
    m_table->timesheetsModel()->setEntries(m_timesheets);
    renderStopwatch();
    renderTable();
}

void TimesheetsScreen::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(16);

    // 1. Header.
    m_headGrid = new QGridLayout;
    m_headGrid->setHorizontalSpacing(16);
    m_headGrid->setVerticalSpacing(12);
    auto* texts = new QWidget;
    auto* tl = new QVBoxLayout(texts);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(4);
    m_title = new QLabel(tr("All Timesheets"));
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_title->setFont(chromeFont(24, QFont::Bold, true));
    m_subtitle = new QLabel(tr("Track employee clockings and billable project timesheets."));
    m_subtitle->setObjectName(QStringLiteral("screenSubtitle"));
    m_subtitle->setFont(chromeFont(13));
    m_subtitle->setWordWrap(true);
    tl->addWidget(m_title);
    tl->addWidget(m_subtitle);
    m_headGrid->addWidget(texts, 0, 0);
    m_headGrid->setColumnStretch(0, 1);
    m_logTime = new QPushButton(tr("+  LOG TIME"));
    m_logTime->setObjectName(QStringLiteral("logTimeButton"));
    // The button's cell is set by arrange, since it depends on the width.
    connect(m_logTime, &QPushButton::clicked, this, [this] { _showLogTimeDialog(); });
    root->addLayout(m_headGrid);

    // 2. Stopwatch card.
    m_timerCard = new QFrame;
    m_timerCard->setObjectName(QStringLiteral("stopwatchCard"));
    m_timerGrid = new QGridLayout(m_timerCard);
    m_timerGrid->setContentsMargins(18, 14, 18, 14);
    m_timerGrid->setHorizontalSpacing(14);
    m_timerGrid->setVerticalSpacing(12);
    m_badge = new QLabel;
    m_badge->setObjectName(QStringLiteral("stopwatchBadge"));
    m_badge->setFixedSize(44, 44);
    m_badge->setAlignment(Qt::AlignCenter);
    m_timerState = new ElidedLabel; // cut with an ellipsis when the card is narrow
    m_timerState->setObjectName(QStringLiteral("stopwatchState"));
    m_timerState->setFont(chromeFont(14, QFont::Bold));
    m_reading = new QLabel;
    m_reading->setObjectName(QStringLiteral("stopwatchReading"));
    m_reading->setFont(chromeFont(30, QFont::Bold, true));
    m_reading->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_start = new QPushButton(tr("START TIMER"));
    m_start->setObjectName(QStringLiteral("startTimerButton"));
    connect(m_start, &QPushButton::clicked, this, &TimesheetsScreen::_startTimer);
    m_pause = new QPushButton(tr("PAUSE"));
    m_pause->setObjectName(QStringLiteral("pauseTimerButton"));
    m_pause->setProperty("variant", "outlined");
    connect(m_pause, &QPushButton::clicked, this, &TimesheetsScreen::_pauseTimer);
    m_stop = new QPushButton;
    m_stop->setObjectName(QStringLiteral("stopTimerButton"));
    connect(m_stop, &QPushButton::clicked, this, &TimesheetsScreen::_stopAndLogTimer);
    m_buttons = new QWidget;
    auto* bl = new QHBoxLayout(m_buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(10);
    bl->addWidget(m_pause, 1);
    bl->addWidget(m_stop, 1);
    // The layout holds all three buttons. renderStopwatch shows START alone when idle, and PAUSE
    // with STOP while running.
    bl->addWidget(m_start, 1);
    m_timerGrid->addWidget(m_badge, 0, 0);
    m_timerGrid->addWidget(m_timerState, 0, 1);
    m_timerGrid->addWidget(m_reading, 0, 2);
    m_timerGrid->setColumnStretch(1, 1);
    root->addWidget(m_timerCard);

    // 3. Filter bar.
    m_filterBar = new QWidget;
    m_filterBar->setObjectName(QStringLiteral("timesheetFilters"));
    m_filterGrid = new QGridLayout(m_filterBar);
    m_filterGrid->setContentsMargins(0, 0, 0, 0);
    m_filterGrid->setHorizontalSpacing(12);
    m_filterGrid->setVerticalSpacing(10);
    m_filterCaption = new QLabel;
    m_filterCaption->setObjectName(QStringLiteral("filterCaption"));
    m_filterCaption->setFont(chromeFont(12, QFont::Bold));
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("statusFilter"));
    for (const QString& option : TimesheetRules::statusOptions())
        m_status->addItem(TimesheetRules::statusText(option), option); // shown in the screen's language, kept as stored
    // activated fires only on a user's choice, so setStatusFilter setting the index itself does
    // not loop back here. The stored value, not the shown text, becomes the filter.
    connect(m_status, &QComboBox::activated, this, [this](int i) { setStatusFilter(m_status->itemData(i).toString()); });
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("timesheetSearch"));
    m_search->setPlaceholderText(tr("Search project, user..."));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& t) { setSearchQuery(t); });
    root->addWidget(m_filterBar);

    // 4. Table card.
    m_tableCard = new QFrame;
    m_tableCard->setObjectName(QStringLiteral("timesheetsCard"));
    auto* cl = new QVBoxLayout(m_tableCard);
    cl->setContentsMargins(1, 1, 1, 1);
    m_tableStack = new QStackedWidget;
    cl->addWidget(m_tableStack);
    m_empty = new QLabel(tr("No logged timesheets match your query."));
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_tableStack->addWidget(m_empty);
    m_table = new TimesheetsTableView;
    m_tableStack->addWidget(m_table);
    root->addWidget(m_tableCard, 1);
    // First placement of the moving widgets. While this widget has no parent, window() is the
    // widget itself, so the first width read is its own.
    arrange();
}

// Places the header, the stopwatch card and the filter bar for the current width.
void TimesheetsScreen::arrange()
{
    const int width = window() ? window()->width() : this->width();
    m_narrow = width < kNarrowBelow;
    // Each moving widget is taken out of its grid before being added at the cell for the new
    // width, so one path serves both directions of the switch.
    m_headGrid->removeWidget(m_logTime);
    if (m_narrow)
        m_headGrid->addWidget(m_logTime, 1, 0);
    else
        m_headGrid->addWidget(m_logTime, 0, 1, Qt::AlignVCenter);
    m_logTime->setSizePolicy(m_narrow ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_timerGrid->removeWidget(m_buttons);
    if (m_narrow)
        m_timerGrid->addWidget(m_buttons, 1, 0, 1, 3);
    else
        m_timerGrid->addWidget(m_buttons, 0, 3);
    for (QPushButton* b : {m_start, m_pause, m_stop})
        b->setSizePolicy(m_narrow ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_filterGrid->removeWidget(m_filterCaption);
    m_filterGrid->removeWidget(m_status);
    m_filterGrid->removeWidget(m_search);
    // Stretches from the previous arrangement are cleared first. Narrow stretches column 1, the
    // status box; wide stretches the empty column 2, so the 240-pixel search sits at the trailing
    // end.
    m_filterGrid->setColumnStretch(1, 0);
    m_filterGrid->setColumnStretch(2, 0);
    if (m_narrow) {
        m_filterCaption->setText(tr("STATUS:"));
        m_filterGrid->addWidget(m_filterCaption, 0, 0);
        m_filterGrid->addWidget(m_status, 0, 1);
        m_filterGrid->addWidget(m_search, 1, 0, 1, 2);
        m_filterGrid->setColumnStretch(1, 1);
        // setFixedWidth in the wide arrangement set both limits, so both are lifted here.
        m_search->setMinimumWidth(0);
        m_search->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_filterCaption->setText(tr("FILTER BY:"));
        m_filterGrid->addWidget(m_filterCaption, 0, 0);
        m_filterGrid->addWidget(m_status, 0, 1);
        m_filterGrid->addWidget(m_search, 0, 3);
        m_filterGrid->setColumnStretch(2, 1);
        m_search->setFixedWidth(240);
    }
    // The stopwatch texts depend on m_narrow, so they are repainted after every switch.
    renderStopwatch();
}

void TimesheetsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = window() ? window()->width() : this->width();
    // Re-arranges only when the width crosses kNarrowBelow. A resize from 800 to 760 does nothing;
    // a resize from 760 to 740 switches to narrow.
    if ((width < kNarrowBelow) != m_narrow)
        arrange();
}

QList<int> TimesheetsScreen::visibleRows() const
{
    const std::vector<int>& rows = m_table->timesheetsModel()->shownRows();
    // Copies the model's shown row positions, in the model's order.
    return QList<int>(rows.begin(), rows.end());
}

QString TimesheetsScreen::readingText() const { return Stopwatch::formatReading(m_stopwatch->elapsedSeconds()); }

void TimesheetsScreen::renderStopwatch()
{
    // Null only while build runs, before setArguments sets a stopwatch that is never null.
    if (!m_stopwatch)
        return;
    const bool running = m_stopwatch->isRunning();
    // The next repaint lands just after the reading's next whole second.
    if (running)
        m_tick->start(int(1000 - m_stopwatch->elapsedMs() % 1000) + 5);
    else
        m_tick->stop();
    m_reading->setText(readingText());
    m_timerState->setText(running ? tr("Stopwatch Timer Running")
                                  : m_narrow ? tr("Stopwatch inactive") : tr("Timesheet stopwatch inactive"));
    // "&&" shows a single "&" on a button, since a lone "&" marks a shortcut.
    m_stop->setText(m_narrow ? tr("STOP && LOG TIME") : tr("STOP AND LOG TIME"));
    m_start->setVisible(!running);
    m_pause->setVisible(running);
    m_stop->setVisible(running);
    const QColor accent = AppTheme::accent();
    const QColor muted = AppTheme::textMuted();
    m_badge->setText(Glyphs::symbol(running ? QStringLiteral("play_arrow") : QStringLiteral("pause")));
    // The glyph in its tone, deepened where it reads faintly on its own tint.
    const QColor tone = running ? accent : muted;
    // A 12% wash of the tone over the surface colour.
    const QColor tint = StyleKit::over(tone, 0.12, AppTheme::surface());
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 22px; font-size: 18px; }")
                               .arg(hex(StyleKit::legibleOn(tone, tint)), hex(tint)));
    // A running stopwatch gets a 2 px border in the accent colour; an idle one gets 1 px in the
    // border colour.
    m_timerCard->setStyleSheet(QStringLiteral("QFrame#stopwatchCard { background: %1; border: %2px solid %3; border-radius: 12px; }")
                                   .arg(hex(AppTheme::surface()), running ? QStringLiteral("2") : QStringLiteral("1"),
                                        hex(running ? accent : AppTheme::border())));
}

void TimesheetsScreen::renderTable()
{
    m_table->timesheetsModel()->applyFilter(m_statusFilter, m_searchQuery);
    // Page 0 is the empty text and page 1 the table, in the order build added them.
    m_tableStack->setCurrentIndex(m_table->timesheetsModel()->rowCount() == 0 ? 0 : 1);
}

void TimesheetsScreen::_startTimer()
{
    if (m_stopwatch->isRunning())
        return;
    m_stopwatch->start();
    renderStopwatch();
}

void TimesheetsScreen::_pauseTimer()
{
    if (!m_stopwatch->isRunning())
        return;
    m_stopwatch->pause();
    renderStopwatch();
}

void TimesheetsScreen::_stopAndLogTimer()
{
    if (!m_stopwatch->isRunning())
        return;
    // Stopwatch::minutesFor turns what stop() returns into minutes. The card is repainted as idle
    // before the dialog opens.
    const qint64 minutes = Stopwatch::minutesFor(m_stopwatch->stop());
    renderStopwatch();
    // Passing true skips resetFields; prefill then sets the fields itself, after the dialog is
    // open.
    LogTimeDialog* dialog = _showLogTimeDialog(true);
    dialog->prefill(minutes);
}

LogTimeDialog* TimesheetsScreen::_showLogTimeDialog(bool prefilled)
{
    // The dialog is kept between openings; one made in the other language is made again.
    if (m_dialog && m_dialog->property("language").toString() != AppLocale::currentLocale())
        delete m_dialog.data();
    // Deleting the dialog nulls the QPointer, so this check makes it again in the current
    // language. The old dialog's texts are lost with it.
    if (!m_dialog) {
        // Parented to this view, so it is destroyed with it. The language it was made in is
        // recorded for the check above.
        m_dialog = new LogTimeDialog(m_user, m_onRefresh, this);
        m_dialog->setProperty("language", AppLocale::currentLocale());
    }
    if (!prefilled)
        m_dialog->resetFields();
    // open() returns without waiting for the dialog to close, which lets _stopAndLogTimer fill it
    // afterwards.
    m_dialog->open();
    return m_dialog;
}

void TimesheetsScreen::setStatusFilter(const QString& status)
{
    m_statusFilter = status;
    // findData gives -1 for a value the combo does not hold. That leaves the combo with no
    // selection while the filter still applies.
    m_status->setCurrentIndex(m_status->findData(status));
    renderTable();
}

void TimesheetsScreen::setSearchQuery(const QString& text)
{
    if (m_search->text() != text)
        m_search->setText(text); // comes back here through textChanged
    // renderTable runs on each pass, so a call from code filters twice with the same text.
    m_searchQuery = text;
    renderTable();
}

void TimesheetsScreen::applyColours()
{
    // Every colour is read from the theme again, so this runs again on a theme or language change.
    // It ends by repainting the stopwatch card, whose colours also depend on its state.
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textPrimary())));
    m_subtitle->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textSecondary())));
    alignLeading(m_title);
    alignLeading(m_subtitle);
    m_filterCaption->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textSecondary())));
    m_start->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(hex(AppTheme::accent())));
    m_stop->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(hex(MessageColors::success())));
    m_reading->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textPrimary())));
    m_timerState->setColor(AppTheme::textPrimary());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_tableCard->setStyleSheet(QStringLiteral("QFrame#timesheetsCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                                   .arg(hex(AppTheme::surface()), hex(AppTheme::border())));
    m_table->setStyleSheet(QStringLiteral("QTableView#timesheetsTable { background: transparent; border: none; }"
                                          "QHeaderView#timesheetsHead { background: %1; border: none; "
                                          "border-top-left-radius: 11px; border-top-right-radius: 11px; }"
                                          "QHeaderView#timesheetsHead::section { background: %1; color: %2; border: none; "
                                          "border-bottom: 1px solid %3; padding: 10px 6px; }"
                                          "QHeaderView#timesheetsHead::section:first { padding-%4: 16px; padding-%5: 6px; }"
                                          "QHeaderView#timesheetsHead::section:last { padding-%5: 16px; padding-%4: 6px; }")
                               .arg(hex(AppTheme::background()), hex(AppTheme::textSecondary()), hex(AppTheme::border()),
                                    // the row's wider padding at its reading start, as the cells have it
                                    rtl ? QStringLiteral("right") : QStringLiteral("left"),
                                    rtl ? QStringLiteral("left") : QStringLiteral("right")));
    m_table->viewport()->update();
    m_empty->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(hex(AppTheme::textMuted())));
    renderStopwatch();
}

void TimesheetsScreen::refreshView()
{
    // The screen outlives a language switch: its texts are read again.
    m_title->setText(tr("All Timesheets"));
    m_subtitle->setText(tr("Track employee clockings and billable project timesheets."));
    m_logTime->setText(tr("+  LOG TIME"));
    m_start->setText(tr("START TIMER"));
    m_pause->setText(tr("PAUSE"));
    m_search->setPlaceholderText(tr("Search project, user..."));
    m_empty->setText(tr("No logged timesheets match your query."));
    // The caption follows the current arrangement.
    m_filterCaption->setText(m_narrow ? tr("STATUS:") : tr("FILTER BY:"));
    for (int i = 0; i < m_status->count(); ++i)
        m_status->setItemText(i, TimesheetRules::statusText(m_status->itemData(i).toString()));
    renderStopwatch();
    m_table->timesheetsModel()->retranslate();
    // The dialog is not touched here. _showLogTimeDialog makes it again on its next opening if the
    // language differs.
    applyColours();
    renderTable();
}

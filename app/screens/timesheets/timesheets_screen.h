#pragma once
// "Timesheets Log": the workspace's logged work from the shell's cached list, filtered by billing
// status and a search, the session's stopwatch, and the "Log Work Hours" dialog that posts one entry
// to POST "/api/timesheets/create". The view never fetches the list: after a successful save it asks
// the shell to reload (onRefresh). The stopwatch is the shell's (it outlives this view); the view's
// one-second tick only repaints its reading.
#include "timesheets/stopwatch.h"
#include "json/json.h"
#include "records/timesheet.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class ElidedLabel;
class LogTimeDialog;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class TimesheetsTableView;

class TimesheetsScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // Keeps the workspace's timesheets list (not the workspace itself).
    TimesheetsScreen(const Json& user, const Workspace& workspace, Callback onRefresh, std::shared_ptr<Stopwatch> stopwatch,
                     QWidget* parent = nullptr);
    ~TimesheetsScreen() override;
    void setArguments(const Json& user, const Workspace& workspace, Callback onRefresh, std::shared_ptr<Stopwatch> stopwatch);

    // --- state (read by tests) -------------------------------------------------------------
    const std::shared_ptr<Stopwatch>& stopwatch() const { return m_stopwatch; }
    QString statusFilter() const { return m_statusFilter; }
    QString searchQuery() const { return m_searchQuery; }
    QList<int> visibleRows() const;
    QString readingText() const;
    LogTimeDialog* logDialog() const;
    TimesheetsTableView* table() const { return m_table; }

    // --- operations ------------------------------------------------------------------------
    void _startTimer();
    void _pauseTimer();
    // Stops the stopwatch and opens the dialog with the employee and the measured minutes.
    void _stopAndLogTimer();
    LogTimeDialog* _showLogTimeDialog(bool prefilled = false);
    void setStatusFilter(const QString& status);
    void setSearchQuery(const QString& text);

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void arrange();
    void renderStopwatch();
    void renderTable();
    void applyColours();

    Json m_user;
    SharedRecords<Timesheet> m_timesheets;
    Callback m_onRefresh;
    std::shared_ptr<Stopwatch> m_stopwatch;
    QString m_statusFilter = QStringLiteral("All");
    QString m_searchQuery;
    bool m_narrow = false;

    QTimer* m_tick = nullptr;
    QGridLayout* m_headGrid = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_logTime = nullptr;
    QFrame* m_timerCard = nullptr;
    QLabel* m_badge = nullptr;
    ElidedLabel* m_timerState = nullptr;
    QLabel* m_reading = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_stop = nullptr;
    QWidget* m_buttons = nullptr;
    QGridLayout* m_timerGrid = nullptr;
    QWidget* m_filterBar = nullptr;
    QGridLayout* m_filterGrid = nullptr;
    QLabel* m_filterCaption = nullptr;
    QComboBox* m_status = nullptr;
    QLineEdit* m_search = nullptr;
    QFrame* m_tableCard = nullptr;
    QStackedWidget* m_tableStack = nullptr;
    QLabel* m_empty = nullptr;
    TimesheetsTableView* m_table = nullptr;
    QPointer<LogTimeDialog> m_dialog;
};

#pragma once
// "Counter Shift Closing": opens a counter shift with an opening float, counts the cash drawer by
// denomination (the notes and coins of the base currency) at the end of the shift against the
// expected cash (opening float plus the shift's cash takings, which the server adds up from the
// sales it booked to this counter's shift), posts the closing and lists the recent closings. It
// sees only its own counter's open shift (the POS settings' counter name). Its figures are whole
// cents from the server's reply and the typed float to the texts shown and the requests sent.
// Talks to GET "/api/shift-openings/latest", POST "/api/shift-openings/save",
// POST "/api/counter-closings/save" and GET "/api/counter-closings/list"; keeps the terminal's
// defaults and the opening time in the preferences store.
#include "screens/counter_closing/closing_history_model.h"
#include "closing/shift_closing_model.h"
#include "json/json.h"
#include "widgets/live_view.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class CounterSession;
struct Workspace;
class OpenShiftDialog;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

class CounterClosingScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    static constexpr const char* kOpeningTimeKey = "counterOpeningTime";

    // The drawer is counted in the notes and coins of the workspace's base currency (copied out;
    // the workspace itself is not kept).
    CounterClosingScreen(const Json& user, const Workspace& workspace, CounterSession* session,
                         QWidget* parent = nullptr);
    void setArguments(const Json& user, const Workspace& workspace, CounterSession* session);

    // --- state (read by tests) -------------------------------------------------------------
    bool isLoading() const { return m_isLoading; }
    bool isClosing() const { return m_isClosing; }
    bool isShiftOpen() const { return m_isShiftOpen; }
    // The start-up check of the server's open shift has ended (answered or not).
    bool hasCheckedShift() const { return m_hasCheckedShift; }
    // The notice that the figures moved before the closing was posted is shown.
    bool isFiguresNoticeShown() const;
    Money openingCash() const { return m_openingCash; }
    ShiftTakings takings() const { return m_takings; }
    std::optional<qint64> shiftId() const { return m_shiftId; }
    const DenominationCounts& counts() const { return m_counts; }
    Money physicalCashTotal() const { return m_counts.physicalTotal(); }
    Money expectedCash() const { return ShiftClosing::expectedCash(m_openingCash, m_takings); }
    Money variance() const { return ShiftClosing::variance(physicalCashTotal(), expectedCash()); }
    const ClosingHistoryModel* historyModel() const { return m_history; }
    bool canCompleteClosing() const
    {
        return m_isShiftOpen && !m_isLoading && !m_isClosing && m_invalidCounts.empty();
    }
    QPointer<OpenShiftDialog> openShiftDialog() const { return m_dialog; }

    // --- operations ------------------------------------------------------------------------
    void _initScreen();
    void _checkOpenShift(std::function<void()> then = {});
    void _fetchShiftHistory();
    void _fetchTodaySalesSummary();
    void _showOpenShiftDialog();
    void _openShift(const QString& cashierName, const QString& counterName, const QString& notes, Money openingFloat,
                    std::function<void()> done = {});
    void _submitClosing();

    void setClockForTesting(std::function<QDateTime()> now) { m_now = std::move(now); }

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Shown with its style applied: the cards are measured again at their real size.
    void showEvent(QShowEvent* event) override;
    // The page's content asked for a new layout (its cards grew or shrank): placed again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCards();

protected:

private:
    QWidget* _buildMetricCard(const char* title, QLabel** value, QLabel** icon, const QString& name);
    QWidget* _buildDenominationCounter();
    void _buildCountRows();
    void updateCountError();
    QWidget* _buildShiftDetailsForm();
    QLabel* _buildSummaryRow(QGridLayout* grid, int row, const char* label, bool isBold = false,
                             bool isNegative = false);
    QWidget* _buildHistoryCard();
    QString money(Money amount) const;
    QDateTime now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }
    QString dataid() const;
    void updateFigures();
    // The figures of the server's latest opening at this counter, shown.
    void applyLatest(const ShiftClosing::LatestOpening& latest);
    ShiftClosing::ShownShift shownShift() const { return {m_openingCash, m_takings, m_shiftId}; }
    // The closing as it was counted, posted once the server's figures proved unchanged.
    void postClosing();
    // The shift state after a closing (or once the shift proved closed elsewhere): nothing open,
    // the count and the notes cleared.
    void resetAfterClosing();
    void updateHeader();
    void updateLayoutForWidth();
    void setLoading(bool loading);

    Json m_user;
    QString m_baseCurrency;
    QPointer<CounterSession> m_session;
    std::function<QDateTime()> m_now;

    bool m_isLoading = false;
    bool m_isClosing = false;
    bool m_isShiftOpen = false;
    bool m_hasCheckedShift = false;
    Money m_openingCash = Money::fromCents(50000);
    std::optional<QString> m_serverOpeningTime;
    std::optional<qint64> m_shiftId;
    ShiftTakings m_takings;
    DenominationCounts m_counts;
    std::map<QString, QString> m_invalidCounts; // key -> the text that is not a count
    ClosingHistoryModel* m_history = nullptr;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_pill = nullptr;
    // Says that the shift's figures moved since they were shown (a sale at this counter landed
    // while the drawer was counted) and what they are now: the closing waits for a second press.
    QLabel* m_figuresNotice = nullptr;
    QPushButton* m_openShiftButton = nullptr;
    QPushButton* m_completeButton = nullptr;
    QBoxLayout* m_headerRow = nullptr;
    QBoxLayout* m_headerButtons = nullptr;
    QGridLayout* m_metricGrid = nullptr;
    int m_metricColumns = 0;
    bool m_placeQueued = false;
    QList<QWidget*> m_metricCards;
    QLabel* m_openingValue = nullptr;
    QLabel* m_expectedValue = nullptr;
    QLabel* m_physicalValue = nullptr;
    QLabel* m_varianceValue = nullptr;
    QLabel* m_varianceIcon = nullptr;
    QBoxLayout* m_cardsRow = nullptr;
    QLabel* m_countTotal = nullptr;
    QGridLayout* m_countGrid = nullptr;
    QLabel* m_countError = nullptr;
    std::map<QString, QLineEdit*> m_countFields;
    std::map<QString, QLabel*> m_countAmounts;
    std::map<QString, QLabel*> m_countLabels;
    QLineEdit* m_cashierController = nullptr;
    QLineEdit* m_counterController = nullptr;
    QPlainTextEdit* m_notesController = nullptr;
    QLabel* m_sumOpening = nullptr;
    QLabel* m_sumCash = nullptr;
    QLabel* m_sumCard = nullptr;
    QLabel* m_sumCredit = nullptr;
    QLabel* m_sumReturns = nullptr;
    QLabel* m_sumExpected = nullptr;
    QLabel* m_sumPhysical = nullptr;
    QLabel* m_sumVariance = nullptr;
    QStackedWidget* m_historyPages = nullptr;
    QTableView* m_historyTable = nullptr;
    QPointer<OpenShiftDialog> m_dialog;
};

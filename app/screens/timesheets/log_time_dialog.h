#pragma once
// "Log Work Hours": the five fields of one piece of work and the request that logs it. The dialog
// belongs to the time log view and is reused, so its fields keep their texts between openings
// until the view resets them. SAVE WORKLOG is busy from the click until the reply (one click, one
// entry); a refused save keeps the dialog open with its texts and shows the error.
#include "timesheets/timesheet_records.h"
#include "json/json.h"

#include <QDialog>
#include <functional>

class BusyButton;
class QLabel;
class QLineEdit;
class QPushButton;

class LogTimeDialog : public QDialog {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    LogTimeDialog(const Json& user, Callback onRefresh, QWidget* parent = nullptr);
    void setArguments(const Json& user, Callback onRefresh);

    // Empty project, customer, task and duration; the employee is the signed-in user's name.
    void resetFields();
    // The fields a stopped stopwatch sets: the employee and the minutes, nothing else.
    void prefill(qint64 minutes);

    TimesheetRules::Draft draft() const;
    QString errorText() const { return m_errorText; }
    bool isSaving() const { return m_saving; }

    // SAVE WORKLOG.
    void _save();

    QLineEdit* customerField() const { return m_customer; }
    QLineEdit* projectField() const { return m_project; }
    QLineEdit* taskField() const { return m_task; }
    QLineEdit* employeeField() const { return m_employee; }
    QLineEdit* durationField() const { return m_duration; }

private:
    void showError(const QString& text);
    void setSaving(bool saving);
    QString employeeName() const;

    Json m_user;
    Callback m_onRefresh;
    bool m_saving = false;
    QString m_errorText;

    QLineEdit* m_customer = nullptr;
    QLineEdit* m_project = nullptr;
    QLineEdit* m_task = nullptr;
    QLineEdit* m_employee = nullptr;
    QLineEdit* m_duration = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    BusyButton* m_saveButton = nullptr;
};

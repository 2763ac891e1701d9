/*
 * Builds the five-field worklog form inside a scroll area, checks a draft of its texts with
 * TimesheetRules, and posts it through TimesheetsService. _save is the only path to the server: it
 * validates, marks the button busy, and hands the reply to a callback that may run after the
 * dialog is gone. That is why the callback holds the dialog through a QPointer and a copy of the
 * refresh callback. showError and setSaving are the only places the error text and the busy state
 * change, so errorText and isSaving match what is shown.
 */
#include "utils/async.h"
#include "screens/timesheets/log_time_dialog.h"

#include "services/api_client.h"
#include "services/timesheets_service.h"
#include "vouchers/voucher_records.h"
#include "theme/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
using JsonUtil::isSuccess;
} // namespace

LogTimeDialog::LogTimeDialog(const Json& user, Callback onRefresh, QWidget* parent)
    : QDialog(parent), m_user(user), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("logTimeDialog"));
    setWindowTitle(tr("Log Work Hours"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 18);
    root->setSpacing(12);
    auto* title = new QLabel(tr("Log Work Hours"));
    title->setObjectName(QStringLiteral("logTimeTitle"));
    title->setFont(chromeFont(18, QFont::Bold, true));
    root->addWidget(title);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#logTimeFields { background: transparent; }"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("logTimeFields"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(10);
    // Each call appends a caption and its edit to the scrolling column in call order, and returns
    // the edit so it can be kept as a member.
    auto field = [&](const char* name, const QString& label) {
        auto* caption = new QLabel(label);
        caption->setProperty("textStyle", "inputLabel");
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        col->addWidget(caption);
        col->addWidget(edit);
        return edit;
    };
    m_customer = field("customerField", tr("Customer Name *"));
    m_project = field("projectField", tr("Project Name *"));
    m_task = field("taskField", tr("Task / Activity Details *"));
    m_employee = field("employeeField", tr("Employee Name *"));
    m_duration = field("durationField", tr("Logged Duration (Minutes) *"));
    m_duration->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addStretch(1);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("logTimeError"));
    m_error->setWordWrap(true);
    // Plain text, because error texts taken from server replies end up here and must not be read
    // as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 600; }").arg(cssRgba(StyleKit::legibleOn(MessageColors::danger(), AppTheme::surface()))));
    m_error->hide();
    root->addWidget(m_error);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(tr("CANCEL"));
    m_cancel->setObjectName(QStringLiteral("logTimeCancelButton"));
    m_cancel->setProperty("variant", "text");
    // Neither button is auto-default, so pressing Enter in a field presses neither SAVE nor
    // CANCEL.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_saveButton = new BusyButton(tr("SAVE WORKLOG"));
    m_saveButton->setObjectName(QStringLiteral("saveWorklogButton"));
    m_saveButton->setAutoDefault(false);
    m_saveButton->setSpinnerColor(Qt::white);
    connect(m_saveButton, &QPushButton::clicked, this, &LogTimeDialog::_save);
    actions->addWidget(m_cancel);
    actions->addWidget(m_saveButton);
    root->addLayout(actions);
    resize(480, 640);
}

// Only replaces what later saves use. The fields and any error on show are left as they are.
void LogTimeDialog::setArguments(const Json& user, Callback onRefresh)
{
    m_user = user;
    m_onRefresh = std::move(onRefresh);
}

QString LogTimeDialog::employeeName() const { return JsonUtil::text(m_user, "name"); }

void LogTimeDialog::resetFields()
{
    m_customer->clear();
    m_project->clear();
    m_task->clear();
    m_duration->clear();
    m_employee->setText(employeeName());
    showError(QString());
}

// Differs from resetFields only in the duration, which gets the minutes (25 becomes "25"). The
// customer, project and task are still cleared.
void LogTimeDialog::prefill(qint64 minutes)
{
    m_customer->clear();
    m_project->clear();
    m_task->clear();
    m_employee->setText(employeeName());
    m_duration->setText(QString::number(minutes));
    showError(QString());
}

TimesheetRules::Draft LogTimeDialog::draft() const
{
    return TimesheetRules::Draft{m_customer->text(), m_project->text(), m_task->text(), m_employee->text(),
                                 m_duration->text()};
}

void LogTimeDialog::showError(const QString& text)
{
    m_errorText = text;
    m_error->setText(text);
    // An empty text hides the label, so showError(QString()) is how an old error is cleared.
    m_error->setVisible(!text.isEmpty());
}

void LogTimeDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_saveButton->setBusy(saving);
}

void LogTimeDialog::_save()
{
    // A second click while a request is out is ignored, on top of the button showing busy.
    if (m_saving)
        return;
    const TimesheetRules::Draft d = draft();
    const TimesheetRules::Problem problem = TimesheetRules::check(d);
    // A refused draft never reaches the server and leaves the button idle, so the user can correct
    // the field and save again.
    if (problem != TimesheetRules::Problem::None) {
        showError(TimesheetRules::problemText(problem));
        return;
    }
    showError(QString());
    setSaving(true);
    // The work date is the local calendar date at the moment of saving.
    const Json body = TimesheetRules::buildRequest(m_user, d, VoucherClock::now().toLocalTime().date());
    // A success reloads the shell's lists even when the dialog is gone by then.
    QPointer<LogTimeDialog> self(this);
    // Copied so the callback outlives the dialog, and so a later setArguments cannot change which
    // callback this reply calls.
    const Callback onRefresh = m_onRefresh;
    afterAll(TimesheetsService::create(body), [self, onRefresh](const Json& reply) {
        // The busy state ends first, so after a failure the button is ready for another try.
        if (self)
            self->setSaving(false);
        if (isSuccess(reply)) {
            if (onRefresh)
                onRefresh();
            // Accepted only if still shown. A dialog the user already closed keeps the result it
            // was closed with.
            if (self && self->isVisible())
                self->accept();
            return;
        }
        if (!self)
            return;
        // A failure keeps every typed text and shows the error read from the reply, with the given
        // text as its fallback.
        self->showError(ApiClient::replyError(reply, tr("Saving the worklog failed.")));
    });
}

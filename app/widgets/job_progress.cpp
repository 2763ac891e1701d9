/*
 * Runs a DocumentJob for a screen and, if it is still running after a delay, shows a
 * non-dismissible dialog sheet with a progress bar, page text and a Cancel button. run() creates
 * the job under the application object, connects its finished signal to close the sheet, forget it
 * and call `done`, then schedules showSheet and starts the job. A static map from job to sheet,
 * used only on the UI thread, lets the finished handler and sheetOf() find a job's sheet.
 */
#include "widgets/job_progress.h"

#include "locale/app_locale.h"
#include "widgets/modal_sheet.h"
#include "widgets/paged_output.h"

#include <QCoreApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace JobProgress {

namespace {

// The sheet of each running job (UI thread only).
QHash<const DocumentJob*, QPointer<ModalSheet>>& sheets()
{
    static QHash<const DocumentJob*, QPointer<ModalSheet>> map;
    return map;
}

QString progressText(const JobControl& control)
{
    const int total = control.total();
    // A total of zero or less means the page count is not known yet.
    if (total <= 0)
        return QCoreApplication::translate("JobProgress", "Preparing the pages…");
    // done() counts finished pages, so the page being written is one more, capped at the total;
    // e.g. 311 done of 2084 reads as page 312.
    const int done = std::min(control.done() + 1, total); // the page being written
    return PagedOutput::pageProgressText(done, total);
}

void showSheet(DocumentJob* job, QWidget* anchor, const QString& title)
{
    // Nothing is shown when the job finished before the delay, the anchor is gone, or this job
    // already has a sheet.
    if (job->isFinished() || !anchor || sheets().value(job))
        return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("jobProgress"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(12);
    auto* heading = new QLabel(title, content);
    heading->setObjectName(QStringLiteral("jobProgressTitle"));
    heading->setProperty("textStyle", "titleMedium");
    heading->setWordWrap(true);
    col->addWidget(heading);
    auto* bar = new QProgressBar(content);
    bar->setObjectName(QStringLiteral("jobProgressBar"));
    bar->setTextVisible(false);
    // A range of 0 to 0 makes the bar a busy indicator until the total is known.
    bar->setRange(0, 0);
    col->addWidget(bar);
    auto* text = new QLabel(progressText(job->control()), content);
    text->setObjectName(QStringLiteral("jobProgressText"));
    text->setProperty("textStyle", "bodyMedium");
    col->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QCoreApplication::translate("JobProgress", "Cancel"), content);
    cancel->setObjectName(QStringLiteral("jobProgressCancel"));
    cancel->setProperty("variant", "outlined");
    buttons->addWidget(cancel);
    col->addLayout(buttons);

    ModalSheet* sheet = ModalSheet::openDialog(anchor, content, 420);
    sheet->setDismissible(false); // only Cancel stops the work
    sheets().insert(job, sheet);

    // The guard lets the timer and the button skip their work once the job is deleted; both belong
    // to `content`, so they stop with the sheet.
    const QPointer<DocumentJob> guard(job);
    auto refresh = [guard, bar, text] {
        if (!guard)
            return;
        const JobControl& control = guard->control();
        if (control.isCancelled()) {
            text->setText(QCoreApplication::translate("JobProgress", "Cancelling…"));
            return;
        }
        // The range is set once the total appears or changes, turning the busy bar into a measured
        // one.
        if (control.total() > 0 && bar->maximum() != control.total())
            bar->setRange(0, control.total());
        if (control.total() > 0)
            bar->setValue(control.done());
        text->setText(progressText(control));
    };
    auto* ticker = new QTimer(content);
    ticker->setInterval(100);
    // The job is polled every 100 ms on the UI thread.
    QObject::connect(ticker, &QTimer::timeout, content, refresh);
    ticker->start();
    refresh();
    QObject::connect(cancel, &QPushButton::clicked, content, [guard, cancel, refresh] {
        if (guard)
            guard->cancel();
        // After a click, Cancel stays disabled and refresh shows the cancelling text until the
        // finished signal closes the sheet.
        cancel->setEnabled(false);
        refresh();
    });
}

} // namespace

DocumentJob* run(QWidget* anchor, const QString& title, DocumentJob::Work work, Done done, int showAfterMs)
{
    auto* job = new DocumentJob(std::move(work), QCoreApplication::instance());
    QPointer<QWidget> guard(anchor);
    // Runs in the job's thread context, the UI thread. The sheet closes with result 1 only when
    // the job completed; the map entry is removed and the job's deletion scheduled before `done`
    // is called.
    QObject::connect(job, &DocumentJob::finished, job, [job, done = std::move(done)](const JobResult& result) {
        if (ModalSheet* sheet = sheetOf(job))
            sheet->done(result.outcome == JobResult::Completed ? 1 : 0);
        sheets().remove(job);
        job->deleteLater();
        if (done)
            done(result);
    });
    // The timer is owned by the job, so it never fires after the job is deleted; a negative delay
    // counts as zero.
    QTimer::singleShot(std::max(0, showAfterMs), job, [job, guard, title] { showSheet(job, guard.data(), title); });
    job->start();
    return job;
}

QString writingPdfTitle(const QString& name)
{
    return QCoreApplication::translate("JobProgress", "Writing the PDF of %1").arg(AppLocale::isolated(name));
}

QString printingTitle(const QString& name)
{
    return QCoreApplication::translate("JobProgress", "Printing %1").arg(AppLocale::isolated(name));
}

ModalSheet* sheetOf(const DocumentJob* job)
{
    // A null job gives null, and a sheet already deleted reads as null through the QPointer.
    return job ? sheets().value(job).data() : nullptr;
}

} // namespace JobProgress

#pragma once
// Runs a document job (widgets/document_job.h) for a screen: the work goes to a worker thread, and
// when it is still running after half a second a sheet over the window shows what it is doing,
// "Page 312 of 2,084" with a bar, and a Cancel button that stops it at the next page.
//
// The job belongs to the application, not to the screen: a screen rebuilt while the job runs
// does not stop it, and `done` (which should touch nothing of the screen) still runs on the UI
// thread once the job has finished and the sheet is gone.
#include "widgets/document_job.h"

#include <QPointer>
#include <QString>
#include <functional>

class ModalSheet;
class QWidget;

namespace JobProgress {

constexpr int kShowAfterMs = 500;

using Done = std::function<void(const JobResult& result)>;

// Starts `work` and returns its job (owned by the application; deleted after `done`). `title`
// heads the sheet ("Writing the PDF of General Ledger Transactions").
DocumentJob* run(QWidget* anchor, const QString& title, DocumentJob::Work work, Done done, int showAfterMs = kShowAfterMs);

// The sheet's headings in the current language: writing the PDF of `name`, printing `name`.
QString writingPdfTitle(const QString& name);
QString printingTitle(const QString& name);

// The sheet shown for a running job over `anchor`'s window, or null while none is shown.
ModalSheet* sheetOf(const DocumentJob* job);

} // namespace JobProgress

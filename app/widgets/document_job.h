#pragma once
// Long document work (writing a PDF, printing) run on a worker thread, so the window stays
// responsive: the work reads only data it owns or that is immutable, paints pages onto a
// QPdfWriter or QPrinter (both may be painted on outside the UI thread), reports the pages done
// and stops between pages when asked to.
//
// The job's `finished` signal arrives on the thread that made the job, once, with the outcome.
// Destroying a job that still runs asks it to stop and waits for it (at most one more page).
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// What the worker and the UI share: the pages done and the total, and the request to stop.
class JobControl {
public:
    void setTotal(int pages) { m_total.store(pages, std::memory_order_relaxed); }
    void setDone(int pages) { m_done.store(pages, std::memory_order_relaxed); }
    int total() const { return m_total.load(std::memory_order_relaxed); }
    int done() const { return m_done.load(std::memory_order_relaxed); }
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_total{0};
    std::atomic<int> m_done{0};
    std::atomic<bool> m_cancelled{false};
};

struct JobResult {
    enum Outcome { Completed, Cancelled, Failed };
    Outcome outcome = Failed;
    QString path;   // the file written, when there is one
    QString folder; // the folder written into (native separators), when there is one
    QString error;  // what went wrong, for the user
    int pages = 0;  // pages painted

    bool completed() const { return outcome == Completed; }
};

class DocumentJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<JobResult(JobControl& control)>;

    explicit DocumentJob(Work work, QObject* parent = nullptr);
    ~DocumentJob() override;

    // Starts the work on a worker thread (once).
    void start();
    // Asks the work to stop at the next page; `finished` still follows, with Cancelled.
    void cancel() { m_control->cancel(); }
    bool isRunning() const { return m_running; }
    bool isFinished() const { return m_finished; }
    const JobControl& control() const { return *m_control; }
    // The outcome, once finished.
    const JobResult& result() const { return m_result; }

signals:
    void finished(const JobResult& result);

private:
    Work m_work;
    std::shared_ptr<JobControl> m_control;
    QThread* m_thread = nullptr;
    JobResult m_result;
    bool m_running = false;
    bool m_finished = false;
};

Q_DECLARE_METATYPE(JobResult)

/*
 * Runs the work once on a low-priority worker thread and reports it back through a queued finished
 * handler; the destructor cancels a job still running and waits for it.
 */
#include "widgets/document_job.h"

#include <QThread>

DocumentJob::DocumentJob(Work work, QObject* parent)
    : QObject(parent), m_work(std::move(work)), m_control(std::make_shared<JobControl>())
{
}

DocumentJob::~DocumentJob()
{
    if (m_thread) {
        m_control->cancel();
        m_thread->wait();
        delete m_thread;
    }
}

void DocumentJob::start()
{
    if (m_thread || m_finished)
        return;
    m_running = true;
    // The worker writes m_result before the thread ends; the UI thread reads it only after.
    m_thread = QThread::create([this] {
        if (m_work)
            m_result = m_work(*m_control);
    });
    m_thread->setObjectName(QStringLiteral("document-job"));
    // Queued to the job's own thread, so cleanup and the signal run there; waiting before delete
    // lets the ending thread return fully.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_running = false;
        m_finished = true;
        emit finished(m_result);
    }, Qt::QueuedConnection);
    m_thread->start(QThread::LowPriority);
}


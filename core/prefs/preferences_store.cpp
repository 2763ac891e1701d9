#include "prefs/preferences_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureInterface>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <optional>
#include <deque>
#include <mutex>
#include <thread>

// ---------------------------------------------------------------------------------------------
// The writer: one thread that rewrites the file from snapshots of the store. At most one snapshot
// waits; a newer one replaces it, since it holds everything the older one did.

class PreferencesWriter {
public:
    struct Job {
        QString path;
        std::vector<PreferencesStore::Entry> entries; // values shared with the store, never changed
        quint64 generation = 0;
    };
    struct Result {
        quint64 generation = 0;
        bool ok = true;
        QString error;
    };

    // `wake` runs on the writer thread after each result, to get the store to read it.
    explicit PreferencesWriter(std::function<void()> wake) : m_wake(std::move(wake)) {}

    ~PreferencesWriter()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_held = false;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void submit(Job job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_pending = std::move(job); // coalesced: an unstarted older snapshot is dropped
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_cv.notify_all();
    }

    // Blocks until nothing waits and nothing is being written.
    void waitIdle()
    {
        std::unique_lock lock(m_mutex);
        if (m_held && m_pending) {
            m_held = false; // the end of the run does not wait for a test's hold
            m_cv.notify_all();
        }
        m_cv.wait(lock, [this] { return !m_pending && !m_busy; });
    }

    std::deque<Result> takeResults()
    {
        std::lock_guard lock(m_mutex);
        std::deque<Result> out;
        out.swap(m_results);
        return out;
    }

    void setHeld(bool held)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = held;
        }
        m_cv.notify_all();
    }

    int writes() const
    {
        std::lock_guard lock(m_mutex);
        return m_writes;
    }

    static QByteArray serialise(const std::vector<PreferencesStore::Entry>& entries)
    {
        // The compact form of one JSON object, member by member, without copying the values.
        std::string out = "{";
        bool first = true;
        for (const PreferencesStore::Entry& e : entries) {
            if (!first)
                out += ',';
            first = false;
            out += Json(std::string(PreferencesStore::kPrefix) + e.key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            out += e.value->dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        out += '}';
        return QByteArray(out.data(), qsizetype(out.size()));
    }

    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            *error = f.errorString();
            return false;
        }
        if (f.write(bytes) != bytes.size()) {
            *error = f.errorString();
            f.cancelWriting();
            return false;
        }
        if (!f.commit()) {
            *error = f.errorString();
            return false;
        }
        return true;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return m_stop || (m_pending && !m_held); });
            if (!m_pending) {
                if (m_stop)
                    return;
                continue;
            }
            Job job = std::move(*m_pending);
            m_pending.reset();
            m_busy = true;
            lock.unlock();

            Result result;
            result.generation = job.generation;
            const QByteArray bytes = serialise(job.entries);
            job.entries.clear(); // the store may drop old values now
            result.ok = writeFile(job.path, bytes, &result.error);
            if (!result.ok && result.error.isEmpty())
                result.error = QStringLiteral("Unknown error");

            lock.lock();
            m_busy = false;
            ++m_writes;
            m_results.push_back(std::move(result));
            m_cv.notify_all();
            lock.unlock();
            m_wake();
            lock.lock();
        }
    }

    std::function<void()> m_wake;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<Job> m_pending;
    std::deque<Result> m_results;
    bool m_busy = false;
    bool m_stop = false;
    bool m_held = false;
    int m_writes = 0;
    std::thread m_thread;
};

// ---------------------------------------------------------------------------------------------
// The store

struct PreferencesStore::Waiter {
    quint64 generation = 0;
    QFutureInterface<bool> promise;
};

namespace {
QFuture<bool> readyFuture(bool value) { return QtFuture::makeReadyFuture(value); }
} // namespace

PreferencesStore& PreferencesStore::instance()
{
    static PreferencesStore store;
    return store;
}

namespace {

// Whether the application's event loop can still take the writer's wake-ups. The shared store
// outlives the application object (it is destroyed at exit and flushes then): a post after the
// application went would reach an event dispatcher that no longer exists.
std::mutex g_wakeMutex;
bool g_applicationGone = false;

void closeWakeUps()
{
    std::lock_guard lock(g_wakeMutex);
    g_applicationGone = true;
}

} // namespace

PreferencesStore::PreferencesStore(const QString& filePath, QObject* parent) : QObject(parent), m_path(filePath)
{
    static const bool registered = [] {
        qAddPostRoutine(closeWakeUps);
        return true;
    }();
    Q_UNUSED(registered);
    m_writer = std::make_unique<PreferencesWriter>([this] {
        // Runs on the writer thread; the store reads the results on its own thread. Posting to a
        // destroyed object is dropped, and the destructor joins the writer before the store goes.
        std::lock_guard lock(g_wakeMutex);
        if (!g_applicationGone && QCoreApplication::instance())
            QMetaObject::invokeMethod(this, &PreferencesStore::drainResults, Qt::QueuedConnection);
    });
}

PreferencesStore::~PreferencesStore()
{
    flushNow();
    m_writer.reset(); // joins the thread
}

QString PreferencesStore::filePath() const
{
    if (!m_path.isEmpty())
        return m_path;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir + QStringLiteral("/shared_preferences.json");
}

void PreferencesStore::resetForTesting(const QString& path)
{
    flushNow();
    m_writer->setHeld(false);
    m_path = path;
    m_data.clear();
    m_loaded = false;
}

void PreferencesStore::holdWriterForTesting(bool held) { m_writer->setHeld(held); }

int PreferencesStore::writesForTesting() const { return m_writer->writes(); }

bool PreferencesStore::load(QString* error, QString* movedTo)
{
    if (m_loaded)
        return true;
    m_loaded = true;
    m_data.clear();
    QFile f(filePath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = f.readAll();
    f.close();
    if (bytes.trimmed().isEmpty())
        return true;
    auto parsed = JsonUtil::parse(bytes);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("FormatException: the preferences file %1 is not valid JSON").arg(filePath());
        const QString aside = filePath() + QStringLiteral(".corrupt-")
                              + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (QFile::rename(filePath(), aside) && movedTo)
            *movedTo = aside;
        return false;
    }
    if (!parsed->is_object())
        return true;
    const std::string prefix = kPrefix;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (it.key().rfind(prefix, 0) != 0)
            continue;
        std::string key = it.key().substr(prefix.size());
        auto value = std::make_shared<const Json>(std::move(it.value()));
        auto existing = find(key);
        if (existing != m_data.end())
            existing->value = std::move(value);
        else
            m_data.push_back({std::move(key), std::move(value)});
    }
    return true;
}

std::vector<PreferencesStore::Entry>::iterator PreferencesStore::find(const std::string& key)
{
    return std::find_if(m_data.begin(), m_data.end(), [&](const Entry& e) { return e.key == key; });
}

std::vector<PreferencesStore::Entry>::const_iterator PreferencesStore::find(const std::string& key) const
{
    return std::find_if(m_data.begin(), m_data.end(), [&](const Entry& e) { return e.key == key; });
}

std::shared_ptr<const Json> PreferencesStore::sharedValue(const QString& key) const
{
    auto it = find(key.toStdString());
    return it == m_data.end() ? nullptr : it->value;
}

std::optional<Json> PreferencesStore::value(const QString& key) const
{
    auto it = find(key.toStdString());
    if (it == m_data.end())
        return std::nullopt;
    return *it->value;
}

std::optional<QString> PreferencesStore::text(const QString& key) const
{
    auto it = find(key.toStdString());
    if (it == m_data.end() || !it->value->is_string())
        return std::nullopt;
    return QString::fromStdString(it->value->get<std::string>());
}

bool PreferencesStore::contains(const QString& key) const { return find(key.toStdString()) != m_data.end(); }

QFuture<bool> PreferencesStore::setValue(const QString& key, Json value)
{
    load();
    std::string k = key.toStdString();
    auto shared = std::make_shared<const Json>(std::move(value));
    auto it = find(k);
    if (it != m_data.end())
        it->value = std::move(shared);
    else
        m_data.push_back({std::move(k), std::move(shared)});
    return scheduleWrite();
}

QFuture<bool> PreferencesStore::remove(const QString& key)
{
    load();
    auto it = find(key.toStdString());
    if (it != m_data.end())
        m_data.erase(it);
    return scheduleWrite();
}

QFuture<bool> PreferencesStore::scheduleWrite()
{
    if (!m_quitHooked && QCoreApplication::instance()) {
        // Whatever is pending when the event loop ends is written before the run goes on to exit.
        m_quitHooked = true;
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { flushNow(); });
    }
    ++m_generation;
    // The snapshot copies the list of keys and shares the values: cheap however large they are.
    m_writer->submit(PreferencesWriter::Job{filePath(), m_data, m_generation});
    return flush();
}

QFuture<bool> PreferencesStore::flush()
{
    if (m_doneGeneration >= m_generation)
        return readyFuture(m_lastOk);
    auto waiter = std::make_unique<Waiter>();
    waiter->generation = m_generation;
    waiter->promise.reportStarted();
    QFuture<bool> future = waiter->promise.future();
    m_waiters.push_back(std::move(waiter));
    return future;
}

bool PreferencesStore::flushNow()
{
    m_writer->waitIdle();
    drainResults();
    return m_lastOk;
}

void PreferencesStore::drainResults()
{
    std::deque<PreferencesWriter::Result> results = m_writer->takeResults();
    for (const PreferencesWriter::Result& r : results) {
        m_doneGeneration = std::max(m_doneGeneration, r.generation);
        m_lastOk = r.ok;
        // Finish the waiters this rewrite carried, before anyone hears of a failure. They are the
        // oldest ones, at the front; they leave the queue before their futures finish, so whatever
        // a continuation does to the store meets a consistent queue.
        std::vector<std::unique_ptr<Waiter>> done;
        while (!m_waiters.empty() && m_waiters.front()->generation <= r.generation) {
            done.push_back(std::move(m_waiters.front()));
            m_waiters.pop_front();
        }
        for (auto& w : done) {
            w->promise.reportResult(r.ok);
            w->promise.reportFinished();
        }
        if (!r.ok) {
            qWarning().noquote() << "The preferences file could not be written:" << r.error;
            emit writeFailed(r.error);
        }
    }
}

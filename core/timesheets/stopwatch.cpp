/*
 * Keeps a stopwatch reading as the time of finished runs plus the span of the live run, read from
 * an injectable millisecond clock. start notes the clock, pause folds the live span into the
 * total, and stop reads the total and then resets. Static helpers format a reading and round it to
 * minutes.
 */
#include "timesheets/stopwatch.h"

#include <QElapsedTimer>

Stopwatch::Clock Stopwatch::steadyClock()
{
    return [] {
        // The static timer starts on the first call of any default clock, so every default
        // stopwatch shares one origin and uses only differences.
        static QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return timer.elapsed();
    };
}

// An empty clock is replaced, so m_clock is always callable.
Stopwatch::Stopwatch(Clock clock) : m_clock(clock ? std::move(clock) : steadyClock()) {}

void Stopwatch::start()
{
    if (m_running)
        return;
    m_running = true;
    m_runStartedMs = m_clock();
}

void Stopwatch::pause()
{
    if (!m_running)
        return;
    // This must run while m_running is still true, or the live span would be lost.
    m_accumulatedMs = elapsedMs();
    m_running = false;
}

qint64 Stopwatch::stop()
{
    // The reading is truncated: 1999 ms gives 1 s.
    const qint64 seconds = elapsedSeconds();
    reset();
    return seconds;
}

void Stopwatch::reset()
{
    m_running = false;
    m_accumulatedMs = 0;
    m_runStartedMs = 0;
}

qint64 Stopwatch::elapsedMs() const
{
    if (!m_running)
        return m_accumulatedMs;
    // qMax keeps a clock that reads earlier than the run's start from subtracting time.
    return m_accumulatedMs + qMax<qint64>(0, m_clock() - m_runStartedMs);
}

QString Stopwatch::formatReading(qint64 seconds)
{
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
}

qint64 Stopwatch::minutesFor(qint64 seconds)
{
    // Integer form of round(seconds / 60) with halves away from zero.
    const qint64 magnitude = (qAbs(seconds) * 2 + 60) / 120;
    return seconds < 0 ? -magnitude : magnitude;
}

#pragma once
// The time-log stopwatch of the signed-in session. It measures on a monotonic clock: the time
// accumulated by earlier runs plus the span of the current run, so a busy UI thread or a missed
// repaint never loses time. Views only read it; the shell keeps one for the session and drops it at
// sign-out, so it keeps running while the user visits other views.
#include <QString>
#include <QtGlobal>
#include <functional>

class Stopwatch {
public:
    // Milliseconds on a clock that never goes back (a steady clock, not the wall clock).
    using Clock = std::function<qint64()>;

    explicit Stopwatch(Clock clock = {});

    bool isRunning() const { return m_running; }
    // Does nothing while running; otherwise runs on from the reading it holds.
    void start();
    // Does nothing unless running; keeps the reading.
    void pause();
    // Ends the run and returns the reading in whole seconds; the stopwatch is idle at zero after.
    qint64 stop();
    void reset();

    qint64 elapsedMs() const;
    qint64 elapsedSeconds() const { return elapsedMs() / 1000; }

    // hh:mm:ss, each part at least two digits (hours may have more): 3725 -> "01:02:05".
    static QString formatReading(qint64 seconds);
    // Seconds as minutes rounded to the nearest whole minute, halves away from zero: 89 -> 1, 90 -> 2.
    static qint64 minutesFor(qint64 seconds);
    // The process's steady clock.
    static Clock steadyClock();

private:
    Clock m_clock;
    bool m_running = false;
    qint64 m_accumulatedMs = 0;
    qint64 m_runStartedMs = 0;
};

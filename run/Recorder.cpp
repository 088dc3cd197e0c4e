/*
 * Times wave and video recordings in whole seconds of the time of day, read from a source that can
 * be replaced. Start refuses while any recording runs. Stop refuses when nothing runs or a
 * different kind runs; otherwise it returns the length.
 */
#include "run/Recorder.h"

#include <QTime>

namespace quilo {

namespace {
constexpr int SecondsPerDay = 86400;
}

// Integer division drops the milliseconds, so 12:00:00.999 reads the same as 12:00:00.
int SystemTimeOfDay() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

Recorder::Result Recorder::Start(RecordingKind kind)
{
    if (running_)
        return {false, QStringLiteral("Already recording multimedia")};
    start_ = timeOfDay_();
    running_ = kind;
    return {true, kind == RecordingKind::Wave ? QStringLiteral("Recording Wave") : QStringLiteral("Recording Video")};
}

Recorder::Result Recorder::Stop(RecordingKind kind)
{
    const bool wave = kind == RecordingKind::Wave;
    if (!running_)
        return {false, wave ? QStringLiteral("Not yet recording wave") : QStringLiteral("Not yet recording video")};
    if (*running_ != kind)
        return {false, wave ? QStringLiteral("Currently Recording Video") : QStringLiteral("Currently Recording Wave")};
    // The double modulo wraps at midnight: a start at 86390 and a stop at 10 give (-86380 + 86400)
    // % 86400, which is 20 seconds.
    const int seconds = ((timeOfDay_() - start_) % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
    running_.reset();
    return {true, wave ? QStringLiteral("Finished Recording Wave") : QStringLiteral("Finished Recording Video"),
            seconds};
}

QString Recorder::FileLine(int seconds)
{
    return QString::number(seconds) + QStringLiteral(" Seconds would go here\r\n");
}

} // namespace quilo

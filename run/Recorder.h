#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace quilo {

// The time of day in seconds since midnight, 0 to 86,399. Recordings read
// it from one source, which tests replace.
using TimeOfDaySource = std::function<int()>;
int SystemTimeOfDay();

enum class RecordingKind { Wave, Video };

// Wave and video logging share one recording: only one runs at a time.
class Recorder {
public:
    explicit Recorder(TimeOfDaySource timeOfDay = SystemTimeOfDay) : timeOfDay_(std::move(timeOfDay)) { }

    void SetTimeOfDaySource(TimeOfDaySource timeOfDay) { timeOfDay_ = std::move(timeOfDay); }

    // The kind running, if any. A start at exactly midnight (0 s) still counts.
    std::optional<RecordingKind> Running() const { return running_; }

    struct Result {
        bool done;       // false: refused, nothing changed
        QString message; // the message to post
        int seconds = 0; // a finished recording's length
    };
    Result Start(RecordingKind kind);
    // On success the recording is over; the length wraps at midnight, so it
    // is never negative.
    Result Stop(RecordingKind kind);

    // The placeholder line a finished recording writes.
    static QString FileLine(int seconds);

private:
    TimeOfDaySource timeOfDay_;
    std::optional<RecordingKind> running_;
    int start_ = 0;
};

} // namespace quilo

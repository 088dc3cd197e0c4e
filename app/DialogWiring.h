#pragma once
#include "run/Recorder.h"

#include <QImage>
#include <QString>
#include <functional>

namespace quilo {

class QuiloWindow;

// The auxiliary windows and the capture and recording commands on the main
// window: registers their tool windows and wires their commands.
class DialogWiring {
public:
    explicit DialogWiring(QuiloWindow& window);

    // The end of the load handler: the information window opens by itself
    // when this start created the configuration.
    void AfterLoad();

    Recorder& Recording() { return recorder_; }
    // The picture a screenshot saves: the main window with everything above it.
    QImage ScreenShot() const;

private:
    void RegisterWindows();
    void WireCommands();
    void Capture(int request);
    bool StartRecording(RecordingKind kind);
    bool StopRecording(RecordingKind kind);

    QuiloWindow& w_;
    Recorder recorder_;
};

} // namespace quilo

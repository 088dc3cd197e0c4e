#pragma once
#include "core/Commands.h"
#include "run/Recorder.h"

#include <QImage>
#include <QString>
#include <functional>

namespace quilo {

class QuiloWindow;

// The auxiliary windows and the capture and recording commands on the main
// window: registers their tool windows and carries out the captures and
// recordings.
class DialogWiring {
public:
    explicit DialogWiring(QuiloWindow& window);

    // The end of the load handler: the information window opens by itself
    // when this start created the configuration.
    void AfterLoad();

    Recorder& Recording() { return recorder_; }
    // The picture a screenshot saves: the main window with everything above it.
    QImage ScreenShot() const;

    // Take a Screenshot, Save Sprites or Save Pallette.
    void Capture(Command command);
    // False when refused: the File menu stays open.
    bool StartRecording(RecordingKind kind);
    bool StopRecording(RecordingKind kind);

private:
    void RegisterWindows();

    QuiloWindow& w_;
    Recorder recorder_;
};

} // namespace quilo

#pragma once
#include "rom/Organizer.h"
#include "rom/PatchCodes.h"

namespace quilo {

class OpenFileForm;
class QuiloWindow;

// The ROM library in the composition: the browser, the information window
// and the patch-code window (File "Load Rom", "Rom Information", Emulation
// "Rom Patch"). Lives as long as the main window, and with it PatchMarks.
class RomWiring {
public:
    explicit RomWiring(QuiloWindow& window);

    const PatchMarks& Marks() const { return marks_; }
    // The browser as the menu opens it, with the header probe it is given.
    OpenFileForm* MakeOpenFile(Organizer::Prober probe = nullptr);

private:
    // The end of Open: the game name follows, then running mode.
    void RunRom();

    QuiloWindow& w_;
    PatchMarks marks_;
};

} // namespace quilo

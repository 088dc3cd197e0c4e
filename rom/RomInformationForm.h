#pragma once
#include "toolwin/ToolWindow.h"

namespace quilo {

struct LoadedRom;

// The ROM information window: the loaded ROM's paths and header fields,
// read once when the window loads. A long path widens the window in steps
// of 64 pixels, never past the main window's width.
class RomInformationForm : public ToolWindow {
    Q_OBJECT
public:
    RomInformationForm(ToolWindowHost& host, const LoadedRom& rom);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void WidenFor(const QWidget* label);
    void PlaceSeperator();

    QWidget* seperatorLine_;
};

} // namespace quilo

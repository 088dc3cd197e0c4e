#pragma once
#include "toolwin/ToolWindow.h"

#include <array>

class QLineEdit;
class QScrollBar;

namespace quilo {

class SharedState;

// Settings > Sound: the volume slider follows and sets the shared volume;
// the other controls only keep what the user sets while the window is open.
class SoundForm : public ToolWindow {
    Q_OBJECT
public:
    SoundForm(ToolWindowHost& host, SharedState& state);

private:
    void ShowVolume(int value);

    SharedState& state_;
    QScrollBar* volume_ = nullptr;
    QLabel* volumeLabel_ = nullptr;
};

// Settings > Timing: a laid-out placeholder.
class TimingForm : public ToolWindow {
    Q_OBJECT
public:
    explicit TimingForm(ToolWindowHost& host);
};

// Emulation > Change Game Stats: four value boxes that take digits only.
class InGameStats : public ToolWindow {
    Q_OBJECT
public:
    explicit InGameStats(ToolWindowHost& host);

private:
    void Filter(int box);

    std::array<QLineEdit*, 4> boxes_{};
    std::array<QString, 4> lastValid_;
};

} // namespace quilo

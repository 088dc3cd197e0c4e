#pragma once
#include "toolwin/ToolWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quilo {

class MessagePoster;
class RunHost;
class SharedState;

// "Save Slot Number": chooses the current slot, numbered 0 to 99 or named.
// OK chooses the slot (ChooseSlot).
class SaveSlots : public ToolWindow {
    Q_OBJECT
public:
    SaveSlots(ToolWindowHost& host, SharedState& state, RunHost& run, MessagePoster& poster);

    void Ok();

private:
    void UseCustom(bool custom);
    void NumberChanged();
    void NameChanged();

    SharedState& state_;
    RunHost& run_;
    MessagePoster& poster_;
    QRadioButton* numberSave_;
    QRadioButton* customSave_;
    QLineEdit* number_;
    QLineEdit* name_;
    QString numberLastGood_ = QStringLiteral("1");
    QString nameLastGood_;
    bool changing_ = false;
};

} // namespace quilo

#pragma once
#include "core/MessageLog.h"
#include "toolwin/ToolWindow.h"

class QListWidget;
class QPushButton;

namespace quilo {

class MessagePoster;
class SharedState;

// The message window: the log of every message with its time, kept while
// the window is closed (closing only hides it), and saved on request.
class MessageForm : public ToolWindow {
    Q_OBJECT
public:
    MessageForm(ToolWindowHost& host, SharedState& state, MessagePoster& poster);

    void AddEntry(const QString& message);
    const MessageLog& Log() const { return log_; }

    // Shows the window and marks it as opened by the user.
    void Open();
    bool HoldsGrip() const override;

    void SaveToTextFile();

protected:
    void CloseClicked() override;

private:
    SharedState& state_;
    MessagePoster& poster_;
    MessageLog log_;
    QListWidget* list_;
    QPushButton* saveButton_;
};

} // namespace quilo

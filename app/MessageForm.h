#pragma once
#include "core/MessageLog.h"
#include "toolwin/ToolWindow.h"

class QListWidget;
class QPushButton;

namespace quilo {

// The message window: the log of every message with its time, kept while
// the window is closed (closing only hides it), and saved on request.
class MessageForm : public ToolWindow {
    Q_OBJECT
public:
    explicit MessageForm(QuiloWindow* main);

    void AddEntry(const QString& message);
    const MessageLog& Log() const { return log_; }

    // "Opened" while the user has the window open, empty otherwise.
    const QString& MessageWindowState() const { return state_; }
    void Open();
    bool HoldsGrip() const override { return state_ == QLatin1String("Opened"); }

    void SaveToTextFile();

protected:
    void CloseClicked() override;

private:
    MessageLog log_;
    QString state_;
    QListWidget* list_;
    QPushButton* saveButton_;
};

} // namespace quilo

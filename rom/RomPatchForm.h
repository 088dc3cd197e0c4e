#pragma once
#include "rom/PatchCodes.h"
#include "toolwin/ToolWindow.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quilo {

class MessagePoster;
class SharedState;

// The patch-code window, RomPatch: the loaded ROM's named codes with a tick
// per name. OK writes them to the ROM's patch file and keeps the ticks in
// PatchMarks; the close image drops every change.
class RomPatchForm : public ToolWindow {
    Q_OBJECT
public:
    RomPatchForm(ToolWindowHost& host, const SharedState& state, PatchMarks& marks, MessagePoster& poster);

    // Fixed when the window loads, whatever is loaded or set later.
    const NativePath& PatchFilePath() const { return patchFilePath_; }

    void Add();
    void Delete();
    void Save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Append(const QString& name, const QString& code);
    PatchList Entries() const;
    std::vector<bool> Ticks() const;
    QString UnreadMessage() const;

    PatchMarks& marks_;
    MessagePoster& poster_;
    NativePath patchFilePath_;
    // The file is there but could not be read: OK must not write over it.
    bool fileUnread_ = false;

    QListWidget* codeName_;
    QListWidget* code_;
    QLineEdit* codeNameAdd_;
    QLineEdit* codeAdd_;
};

} // namespace quilo

/*
 * A tool window that lists each message added to it, with its time. AddEntry stores the message in
 * the log and shows the log's formatted last entry in the list. Open and CloseClicked keep the
 * shared message-window state in step, and HoldsGrip reads that state. SaveToTextFile writes the
 * log's bytes into the multimedia folder.
 */
#include "app/MessageForm.h"

#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/AtomicFile.h"
#include "platform/Fonts.h"

#include <QListWidget>
#include <QPushButton>

namespace quilo {

MessageForm::MessageForm(ToolWindowHost& host, SharedState& state, MessagePoster& poster)
    : ToolWindow(host, ToolWindowId::MessageForm), state_(state), poster_(poster)
{
    list_ = new QListWidget(this);
    list_->setObjectName("Messages");
    list_->setGeometry(16, 16, 353, 132);
    list_->setFont(MsSansSerif(false));
    list_->setStyleSheet(QStringLiteral("QListWidget { background: black; color: rgb(0, 192, 0); border: none; }"));
    list_->setUniformItemSizes(true);
    // A long entry is cut at the right edge; a scroll bar would cover the button.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideNone);

    saveButton_ = new QPushButton(QStringLiteral("Save Messages to Text"), this);
    saveButton_->setObjectName("SaveToTextFile");
    saveButton_->setGeometry(224, 128, 129, 17);
    saveButton_->setFont(MsSansSerif(false));
    connect(saveButton_, &QPushButton::clicked, this, &MessageForm::SaveToTextFile);
    // Starts hidden until Open is called.
    hide();
}

void MessageForm::AddEntry(const QString& message)
{
    log_.Add(message, QTime::currentTime());
    list_->addItem(log_.Entries().back());
}

void MessageForm::Open()
{
    show();
    raise();
    state_.SetMessageWindowState(MessageWindowState::Opened);
}

// True only while the shared state records the window as opened, which Open sets and CloseClicked
// clears.
bool MessageForm::HoldsGrip() const { return state_.GetMessageWindowState() == MessageWindowState::Opened; }

void MessageForm::CloseClicked()
{
    hide();
    state_.SetMessageWindowState(MessageWindowState::Closed);
}

void MessageForm::SaveToTextFile()
{
    const NativePath name = MessageLog::FileName(state_.Rom().CurrentRomPath);
    // The success line is posted before the write; if the write fails, the failure line is posted
    // after it.
    poster_.SetMessage(QStringLiteral("Saved Messages To \"%1\".").arg(name.Shown()));
    const std::filesystem::path path = MessageLog::FilePath(state_.Folders().MultimediaFolder, name);
    const QByteArray bytes = log_.FileBytes();
    if (!ReplaceFileAtomically(path, std::string_view(bytes.constData(), bytes.size())))
        poster_.SetMessage(QStringLiteral("Could not save messages to \"%1\".").arg(ShownName(path.native())));
}

} // namespace quilo

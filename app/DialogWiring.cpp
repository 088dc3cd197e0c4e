/*
 * Carries out the auxiliary-window, capture and recording commands. Construction registers a
 * factory for each of its tool windows in the shared registry, so the registry can create them
 * when they are first shown. Capture looks up its command in a small table of file stems and
 * messages and saves a numbered BMP to the multimedia folder. StartRecording and StopRecording go
 * through recorder_ and swap the Start and Stop marks. A wave recording with a sample rate feeds
 * the game's sound through a tap into the shared WavRecording; in every other case Stop saves the
 * recorder's text line as the file.
 */
#include "app/DialogWiring.h"

#include "core/GameSlot.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "dialogs/DirectoriesForm.h"
#include "dialogs/SettingsWindows.h"
#include "dialogs/TextWindows.h"
#include "dialogs/Viewers.h"
#include "run/Capture.h"
#include "toolwin/ToolWindowHost.h"
#include "toolwin/ToolWindowRegistry.h"

#include <QWidget>

namespace quilo {

namespace {
constexpr QSize StandInSize{300, 300};

// stem names the numbered file, saved is the success message, and what fills in the failure
// message.
struct CaptureRow {
    Command command;
    const char* stem;
    const char* saved;
    const char* what;
};
constexpr CaptureRow captures[] = {
    {Command::TakeScreenshot, "QuiloSht", "Screen Shot Saved", "the screen shot"},
    {Command::SaveSprites, "QuiloSpr", "Sprites Saved", "the sprites"},
    {Command::SavePalette, "QuiloPal", "Pallete Saved", "the pallete"},
};

// The Start and Stop items of a recording, which carry its marks.
Command StartItem(RecordingKind kind)
{
    return kind == RecordingKind::Wave ? Command::LogWaveStart : Command::LogVideoStart;
}
Command StopItem(RecordingKind kind)
{
    return kind == RecordingKind::Wave ? Command::LogWaveStop : Command::LogVideoStop;
}
} // namespace

DialogWiring::DialogWiring(Links links) : links_(std::move(links)) { RegisterWindows(); }

void DialogWiring::RegisterWindows()
{
    ToolWindowRegistry& r = links_.windows;
    r.Register(ToolWindowId::DirectoriesForm,
               [this] { return new DirectoriesForm(links_.host, links_.state, links_.config, links_.appPath); });
    r.Register(ToolWindowId::SoundForm, [this] { return new SoundForm(links_.host, links_.state); });
    r.Register(ToolWindowId::TimingForm, [this] { return new TimingForm(links_.host); });
    r.Register(ToolWindowId::InGameStats, [this] { return new InGameStats(links_.host); });
    r.Register(ToolWindowId::PatternForm, [this] { return new PatternForm(links_.host); });
    r.Register(ToolWindowId::PaletteForm, [this] { return new PaletteForm(links_.host); });
    r.Register(ToolWindowId::WaveForm, [this] { return new WaveForm(links_.host); });
    r.Register(ToolWindowId::AboutForm, [this] { return new AboutForm(links_.host, links_.shell); });
    r.Register(ToolWindowId::InfoForm, [this] { return new InfoForm(links_.host); });
    r.Register(ToolWindowId::ModemLanForm, [this] { return new ModemLanForm(links_.host, links_.net); });
}

void DialogWiring::AfterLoad()
{
    if (links_.firstStart())
        links_.windows.Show(ToolWindowId::InfoForm);
}

QImage DialogWiring::ScreenShot() const
{
    return links_.host.HostWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Finds the row by walking the table; BindCommands only sends the three commands the table holds.
void DialogWiring::Capture(Command command)
{
    const CaptureRow* row = captures;
    while (row->command != command)
        ++row;
    QImage picture;
    if (command == Command::TakeScreenshot) {
        picture = ScreenShot();
    } else {
        // Sprites and the palette are saved as a 300 by 300 black picture in the same format as a
        // screenshot.
        picture = QImage(StandInSize, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    const std::string& folder = links_.state.Folders().MultimediaFolder;
    // The folder may have gone since start-up; the picture needs it first.
    CreateMissingFolders(folder);
    const std::string bytes = BitmapBytes(picture);
    // An empty encoding counts as a failure, just like a failed save, and posts the "Could not
    // save ..." line.
    if (!bytes.empty() && SaveNumbered(folder, row->stem, ".bmp", bytes))
        links_.shell.SetMessage(QString::fromLatin1(row->saved));
    else
        links_.shell.SetMessage(QStringLiteral("Could not save %1 in \"%2\"")
                                    .arg(QString::fromLatin1(row->what), QString::fromStdString(folder)));
}

bool DialogWiring::StartRecording(RecordingKind kind)
{
    // The recorder's message is posted whether or not the start is accepted.
    const Recorder::Result r = recorder_.Start(kind);
    links_.shell.SetMessage(r.message);
    if (!r.done)
        return false; // the File menu stays open
    links_.shell.SetMark(StartItem(kind), true);
    links_.shell.SetMark(StopItem(kind), false);
    Game* game = links_.game.Get();
    // With no game, or a game reporting 0, the rate is 0 and no wave file is opened; a video
    // recording never taps the sound.
    const int rate = game ? game->SampleRate() : 0;
    // The tap holds its own copy of the shared pointer wave_, so the recording stays alive as long
    // as the game keeps the tap.
    if (kind == RecordingKind::Wave && rate > 0) {
        const std::string& folder = links_.state.Folders().MultimediaFolder;
        CreateMissingFolders(folder);
        // A folder that cannot take the file gets the placeholder at the end, as without a game.
        if (wave_->Start(folder, rate))
            game->SetSoundTap(
                [wave = wave_](const std::int16_t* stereo, std::size_t frames) { wave->Add(stereo, frames); });
    }
    return true;
}

bool DialogWiring::StopRecording(RecordingKind kind)
{
    const Recorder::Result r = recorder_.Stop(kind);
    // A refused stop posts the recorder's message at once; an accepted stop posts it only after
    // the file is saved.
    if (!r.done) {
        links_.shell.SetMessage(r.message);
        return false;
    }
    links_.shell.SetMark(StartItem(kind), false);
    links_.shell.SetMark(StopItem(kind), true);
    const std::string& folder = links_.state.Folders().MultimediaFolder;
    CreateMissingFolders(folder);
    const char* ext = kind == RecordingKind::Wave ? ".wav" : ".avi";
    if (kind == RecordingKind::Wave && wave_->Recording()) {
        // The tap is cleared before Finish, so the game stops adding samples before the file is
        // closed.
        if (links_.game)
            links_.game->SetSoundTap({});
        // Named in the folder it was started in, where its temporary file lies.
        const std::optional<std::filesystem::path> temp = wave_->Finish();
        if (temp && ClaimNumbered(temp->parent_path(), "Quilo", ext, *temp))
            links_.shell.SetMessage(r.message);
        else
            links_.shell.SetMessage(
                QStringLiteral("Could not save the recording in \"%1\"").arg(QString::fromStdString(folder)));
        return true;
    }
    // Otherwise (a video, or a wave that never opened its file) the recorder's line for the
    // elapsed seconds is written as the .wav or .avi file.
    if (SaveNumbered(folder, "Quilo", ext, Recorder::FileLine(r.seconds).toStdString()))
        links_.shell.SetMessage(r.message);
    else
        links_.shell.SetMessage(
            QStringLiteral("Could not save the recording in \"%1\"").arg(QString::fromStdString(folder)));
    return true;
}

} // namespace quilo

#include "app/DialogWiring.h"

#include "app/QuiloWindow.h"
#include "dialogs/DirectoriesForm.h"
#include "dialogs/SettingsWindows.h"
#include "dialogs/TextWindows.h"
#include "dialogs/Viewers.h"
#include "run/Capture.h"

namespace quilo {

namespace {
constexpr QSize StandInSize{300, 300};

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

DialogWiring::DialogWiring(QuiloWindow& window) : w_(window) { RegisterWindows(); }

void DialogWiring::RegisterWindows()
{
    ToolWindowRegistry& r = w_.ToolWindows();
    QuiloWindow& w = w_;
    r.Register("DirectoriesForm", [&w] { return new DirectoriesForm(w, w.State(), w.Config(), w.AppPath()); });
    r.Register("SoundForm", [&w] { return new SoundForm(w, w.State()); });
    r.Register("TimingForm", [&w] { return new TimingForm(w); });
    r.Register("InGameStats", [&w] { return new InGameStats(w); });
    r.Register("PatternForm", [&w] { return new PatternForm(w); });
    r.Register("PaletteForm", [&w] { return new PaletteForm(w); });
    r.Register("WaveForm", [&w] { return new WaveForm(w); });
    r.Register("AboutForm", [&w] { return new AboutForm(w, w); });
    r.Register("InfoForm", [&w] { return new InfoForm(w); });
    r.Register("ModemLanForm", [&w] { return new ModemLanForm(w); });
}

void DialogWiring::AfterLoad()
{
    if (w_.FirstStart())
        w_.ShowToolWindow("InfoForm");
}

QImage DialogWiring::ScreenShot() const { return w_.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void DialogWiring::Capture(Command command)
{
    const CaptureRow* row = captures;
    while (row->command != command)
        ++row;
    QImage picture;
    if (command == Command::TakeScreenshot) {
        picture = ScreenShot();
    } else {
        picture = QImage(StandInSize, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    const std::string& folder = w_.State().Folders.MultimediaFolder;
    // The folder may have gone since start-up; the picture needs it first.
    CreateMissingFolders(folder);
    const std::string bytes = BitmapBytes(picture);
    if (!bytes.empty() && SaveNumbered(folder, row->stem, ".bmp", bytes))
        w_.SetMessage(QString::fromLatin1(row->saved));
    else
        w_.SetMessage(QStringLiteral("Could not save %1 in \"%2\"")
                          .arg(QString::fromLatin1(row->what), QString::fromStdString(folder)));
}

bool DialogWiring::StartRecording(RecordingKind kind)
{
    const Recorder::Result r = recorder_.Start(kind);
    w_.SetMessage(r.message);
    if (!r.done)
        return false; // the File menu stays open
    w_.SetMark(StartItem(kind), true);
    w_.SetMark(StopItem(kind), false);
    const int rate = waveSource_.rate ? waveSource_.rate() : 0;
    if (kind == RecordingKind::Wave && rate > 0 && waveSource_.setTap) {
        const std::string& folder = w_.State().Folders.MultimediaFolder;
        CreateMissingFolders(folder);
        // A folder that cannot take the file gets the placeholder at the end, as without a game.
        if (wave_->Start(folder, rate))
            waveSource_.setTap(
                [wave = wave_](const std::int16_t* stereo, std::size_t frames) { wave->Add(stereo, frames); });
    }
    return true;
}

bool DialogWiring::StopRecording(RecordingKind kind)
{
    const Recorder::Result r = recorder_.Stop(kind);
    if (!r.done) {
        w_.SetMessage(r.message);
        return false;
    }
    w_.SetMark(StartItem(kind), false);
    w_.SetMark(StopItem(kind), true);
    const std::string& folder = w_.State().Folders.MultimediaFolder;
    CreateMissingFolders(folder);
    const char* ext = kind == RecordingKind::Wave ? ".wav" : ".avi";
    if (kind == RecordingKind::Wave && wave_->Recording()) {
        if (waveSource_.setTap)
            waveSource_.setTap({});
        // Named in the folder it was started in, where its temporary file lies.
        const std::optional<std::filesystem::path> temp = wave_->Finish();
        if (temp && ClaimNumbered(temp->parent_path(), "Quilo", ext, *temp))
            w_.SetMessage(r.message);
        else
            w_.SetMessage(QStringLiteral("Could not save the recording in \"%1\"").arg(QString::fromStdString(folder)));
        return true;
    }
    if (SaveNumbered(folder, "Quilo", ext, Recorder::FileLine(r.seconds).toStdString()))
        w_.SetMessage(r.message);
    else
        w_.SetMessage(QStringLiteral("Could not save the recording in \"%1\"").arg(QString::fromStdString(folder)));
    return true;
}

} // namespace quilo

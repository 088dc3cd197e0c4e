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
    const char* stem;
    const char* saved;
    const char* what;
};
// Requests 3, 4 and 5.
constexpr CaptureRow captures[] = {
    {"QuiloSht", "Screen Shot Saved", "the screen shot"},
    {"QuiloSpr", "Sprites Saved", "the sprites"},
    {"QuiloPal", "Pallete Saved", "the pallete"},
};

Command StartItem(RecordingKind kind) { return kind == RecordingKind::Wave ? Command::LogWaveStart : Command::LogVideoStart; }
Command StopItem(RecordingKind kind) { return kind == RecordingKind::Wave ? Command::LogWaveStop : Command::LogVideoStop; }
}

DialogWiring::DialogWiring(QuiloWindow& window) : w_(window)
{
    RegisterWindows();
    WireCommands();
}

void DialogWiring::RegisterWindows()
{
    ToolWindowRegistry& r = w_.ToolWindows();
    QuiloWindow& w = w_;
    r.Register("DirectoriesForm",
               [&w] { return new DirectoriesForm(w, w.State(), w.Config(), w.AppPath()); });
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

void DialogWiring::WireCommands()
{
    using C = Command;
    CommandRouter& r = w_.Commands();
    const std::pair<Command, const char*> opens[] = {
        {C::Directories, "DirectoriesForm"}, {C::Sound, "SoundForm"},       {C::Timing, "TimingForm"},
        {C::PatternTables, "PatternForm"},   {C::Palette, "PaletteForm"},   {C::WaveOutput, "WaveForm"},
        {C::About, "AboutForm"},             {C::Information, "InfoForm"},  {C::ModemLan, "ModemLanForm"},
    };
    for (const auto& [command, name] : opens)
        r.On(command, [this, name = name] { w_.ShowToolWindow(name); });
    r.On(C::ChangeGameStats, [this] {
        if (w_.State().Rom.Loaded())
            w_.ShowToolWindow("InGameStats");
        else
            w_.SetMessage(QStringLiteral("No Rom Loaded"));
    });
    for (int request = 3; request <= 5; ++request)
        r.On(RequestCommands[request], [this, request] { Capture(request); });
    for (RecordingKind kind : {RecordingKind::Wave, RecordingKind::Video}) {
        r.On(StartItem(kind), CommandRouter::Handler([this, kind] { return StartRecording(kind); }));
        r.On(StopItem(kind), CommandRouter::Handler([this, kind] { return StopRecording(kind); }));
    }
}

void DialogWiring::AfterLoad()
{
    if (w_.FirstStart())
        w_.ShowToolWindow("InfoForm");
}

QImage DialogWiring::ScreenShot() const { return w_.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void DialogWiring::Capture(int request)
{
    const CaptureRow& row = captures[request - 3];
    QImage picture;
    if (request == 3) {
        picture = ScreenShot();
    } else {
        picture = QImage(StandInSize, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    const std::string& folder = w_.State().Folders.MultimediaFolder;
    // The folder may have gone since start-up; the picture needs it first.
    CreateMissingFolders(folder);
    const std::string bytes = BitmapBytes(picture);
    if (!bytes.empty() && SaveNumbered(folder, row.stem, ".bmp", bytes))
        w_.SetMessage(QString::fromLatin1(row.saved));
    else
        w_.SetMessage(QStringLiteral("Could not save %1 in \"%2\"")
                          .arg(QString::fromLatin1(row.what), QString::fromStdString(folder)));
}

bool DialogWiring::StartRecording(RecordingKind kind)
{
    const Recorder::Result r = recorder_.Start(kind);
    w_.SetMessage(r.message);
    if (!r.done)
        return false; // the File menu stays open
    w_.SetMark(StartItem(kind), true);
    w_.SetMark(StopItem(kind), false);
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
    if (SaveNumbered(folder, "Quilo", ext, Recorder::FileLine(r.seconds).toStdString()))
        w_.SetMessage(r.message);
    else
        w_.SetMessage(QStringLiteral("Could not save the recording in \"%1\"").arg(QString::fromStdString(folder)));
    return true;
}

} // namespace quilo

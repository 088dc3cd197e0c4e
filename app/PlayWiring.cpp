#include "app/PlayWiring.h"

#include "core/AppPath.h"
#include "core/ConfigFile.h"
#include "core/GameSlot.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "play/CoreGame.h"

#include <QFile>
#include <cstdio>

namespace quilo {

namespace {
void NoteOnStandardError(const QString& text, const std::filesystem::path& file)
{
    std::fprintf(stderr, "quilo: %s (%s)\n", text.toLocal8Bit().constData(), file.c_str());
}
} // namespace

PlayWiring::PlayWiring(Links links) : links_(links)
{
    SharedState& state = links_.state;
    QObject::connect(&state, &SharedState::RomChanged, &state, [this] { RomChanged(); });
    QObject::connect(&state, &SharedState::VolumeChanged, &state, [this](int volume) {
        if (CoreGame* game = Engine())
            game->Sound().SetVolume(volume);
    });
}

// The game goes before the wirings that read the slot, as it always did;
// its last battery write comes after the window is gone.
PlayWiring::~PlayWiring()
{
    if (CoreGame* game = Engine())
        game->SetBatteryNote(&NoteOnStandardError);
    links_.game.Empty();
}

CoreGame* PlayWiring::Engine() const { return dynamic_cast<CoreGame*>(links_.game.Get()); }

void PlayWiring::AfterLoad()
{
    choice_ = ReadEngineChoice(links_.config);
    if (choice_.switchedOn)
        links_.state.SetVolume(100);
}

bool PlayWiring::OpenEngine()
{
    if (CoreGame* game = Engine(); game && game->EngineOpen())
        return true;
    if (engineFailed_)
        return false;
    // The engine's own reasons come from its load, judged on the file opened.
    std::string error = "Quilo.ini is not the user's own, or others may write to it or to a folder on its path";
    if (choice_.trusted) {
        auto game = std::make_unique<CoreGame>(PerUserDataFolder() / "core");
        // Said once the step that wrote the battery has said its own line
        // (Release Rom's "Rom released"), so that it stays on the message line.
        game->SetBatteryNote(
            [&shell = links_.shell, &state = links_.state](const QString& text, const std::filesystem::path&) {
                QMetaObject::invokeMethod(
                    &state, [&shell, text] { shell.SetMessage(text); }, Qt::QueuedConnection);
            });
        if (game->OpenEngine(choice_.library, &error)) {
            links_.game.Fill(std::move(game));
            return true;
        }
        links_.game.Empty();
    }
    engineFailed_ = true;
    std::fprintf(stderr, "quilo: engine %s: %s\n", choice_.library.c_str(), error.c_str());
    links_.shell.SetMessage(QStringLiteral("Could Not Load The Core \"") + QFile::decodeName(choice_.library.c_str()) +
                            QStringLiteral("\"."));
    return false;
}

void PlayWiring::LoadOpenedRom()
{
    if (!choice_.switchedOn)
        return;
    BeforeGameChanges();
    // Another ROM opened while paused: the game before it goes first, its
    // battery memory saved under its own name.
    if (CoreGame* game = Engine())
        game->UnloadGame();
    if (!OpenEngine())
        return;
    CoreGame& game = *Engine();
    const SharedState& state = links_.state;
    const std::filesystem::path battery =
        std::filesystem::path(state.Folders().SavesFolder) / (state.Rom().FileStem().StdString() + ".sav");
    if (!game.LoadGame(state.Rom().RomImage, state.Rom().CurrentRomPath.StdString(), battery)) {
        links_.shell.SetMessage(QStringLiteral("Could Not Run \"") + state.Rom().CurrentRomPath.Shown() +
                                QStringLiteral("\"."));
        return;
    }
    game.Sound().SetVolume(state.Volume());
    game.Sound().SetEnabled(links_.shell.Mark(Command::EnableSound));
}

void PlayWiring::RomChanged()
{
    CoreGame* game = Engine();
    if (game && !links_.state.Rom().Loaded()) {
        BeforeGameChanges();
        game->UnloadGame();
    }
}

void PlayWiring::Reset()
{
    if (CoreGame* game = Engine())
        game->Reset();
}

void PlayWiring::SoundMarkChanged()
{
    if (CoreGame* game = Engine())
        game->Sound().SetEnabled(links_.shell.Mark(Command::EnableSound));
}

void PlayWiring::Shutdown()
{
    BeforeGameChanges();
    // The process ends right after: no message line would show a failure.
    if (CoreGame* game = Engine()) {
        game->SetBatteryNote(&NoteOnStandardError);
        game->UnloadGame();
    }
}

void PlayWiring::BeforeGameChanges()
{
    if (links_.beforeGameChanges)
        links_.beforeGameChanges();
}

bool PlayWiring::Playing() const { return links_.game && links_.game->Loaded(); }

} // namespace quilo

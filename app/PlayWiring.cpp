#include "app/PlayWiring.h"

#include "app/DialogWiring.h"
#include "app/RunWiring.h"
#include "app/StateWiring.h"
#include "core/AppPath.h"
#include "core/ConfigFile.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "play/CoreGame.h"

#include <QFile>
#include <cstdio>

namespace quilo {

PlayWiring::PlayWiring(Links links) : links_(links)
{
    SharedState& state = links_.state;
    QObject::connect(&state, &SharedState::RomChanged, &state, [this] { RomChanged(); });
    QObject::connect(&state, &SharedState::VolumeChanged, &state, [this](int volume) {
        if (game_)
            game_->Sound().SetVolume(volume);
    });
}

PlayWiring::~PlayWiring() = default;

void PlayWiring::AfterLoad()
{
    choice_ = ReadEngineChoice(links_.config);
    if (choice_.switchedOn)
        links_.state.SetVolume(100);
}

bool PlayWiring::OpenEngine()
{
    if (game_ && game_->EngineOpen())
        return true;
    if (engineFailed_)
        return false;
    std::error_code ec;
    std::string error = std::filesystem::exists(choice_.library, ec)
        ? "not the user's own, or others may write to it or to Quilo.ini"
        : "no such file";
    if (choice_.trusted) {
        game_ = std::make_unique<CoreGame>(PerUserDataFolder() / "core");
        if (game_->OpenEngine(choice_.library, &error)) {
            links_.run.Loop().SetGame(game_.get());
            links_.states.States().SetGame(game_.get());
            // Log Wave Output records what the game plays.
            CoreGame* game = game_.get();
            links_.dialogs.SetWaveSource({[game] { return game->SampleRate(); },
                                          [game](GameSound::Tap tap) { game->Sound().SetTap(std::move(tap)); }});
            return true;
        }
        game_.reset();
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
    // Another ROM opened while paused: the game before it goes first, its
    // battery memory saved under its own name.
    if (game_)
        game_->UnloadGame();
    if (!OpenEngine())
        return;
    const SharedState& state = links_.state;
    const std::filesystem::path battery =
        std::filesystem::path(state.Folders().SavesFolder) / (state.Rom().FileStem().StdString() + ".sav");
    if (!game_->LoadGame(state.Rom().RomImage, state.Rom().CurrentRomPath.StdString(), battery)) {
        links_.shell.SetMessage(QStringLiteral("Could Not Run \"") + state.Rom().CurrentRomPath.Shown() +
                                QStringLiteral("\"."));
        return;
    }
    game_->Sound().SetVolume(state.Volume());
    game_->Sound().SetEnabled(links_.shell.Mark(Command::EnableSound));
}

void PlayWiring::RomChanged()
{
    if (game_ && !links_.state.Rom().Loaded())
        game_->UnloadGame();
}

void PlayWiring::Reset()
{
    if (game_)
        game_->Reset();
}

void PlayWiring::SoundMarkChanged()
{
    if (game_)
        game_->Sound().SetEnabled(links_.shell.Mark(Command::EnableSound));
}

void PlayWiring::Shutdown()
{
    if (game_)
        game_->SaveBattery();
}

bool PlayWiring::Playing() const { return game_ && game_->Loaded(); }

} // namespace quilo

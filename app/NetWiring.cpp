/*
 * Joins network play to the main window. The constructor gives a NetSession hooks back into the
 * game slot, the message line and the run loop; when a session starts it is linked into the slot,
 * and when it ends the link is dropped. The Modem/LAN buttons toggle connecting or listening,
 * using the port and delay from the configuration. A connecting side that lacks the other side's
 * game finds it in the ROM folder by size and SHA-1 and loads it. During that load loadingForPeer_
 * is set, so GameChanging does not end the session.
 */
#include "app/NetWiring.h"

#include "app/RunWiring.h"
#include "core/ConfigFile.h"
#include "core/GameSlot.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "core/TypedSetting.h"
#include "platform/FolderEntries.h"
#include "platform/RegularFile.h"
#include "play/CoreGame.h"
#include "rom/RomFile.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QWidget>
#include <cstring>

namespace quilo {

namespace {
// Copies the 20-byte SHA-1 digest into a fixed array, the form in which it is compared with the
// other side's.
std::array<std::uint8_t, 20> Sha1Of(const QByteArray& bytes)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    std::array<std::uint8_t, 20> sha1{};
    std::memcpy(sha1.data(), digest.constData(), sha1.size());
    return sha1;
}
} // namespace

NetWiring::NetWiring(Links links) : links_(std::move(links))
{
    net::NetSession::Hooks hooks;
    hooks.localGame = [this] { return LocalGame(); };
    hooks.loadGame = [this](const std::array<std::uint8_t, 20>& sha1, std::uint64_t size) {
        return LoadGameFromRomFolder(sha1, size);
    };
    hooks.game = [this] { return links_.game.Get(); };
    hooks.say = [this](const QString& text) { links_.shell.SetMessage(text); };
    // Only the connecting side holds the battery, and only when the game is a CoreGame engine.
    hooks.started = [this] {
        links_.game.Link(session_.get());
        // Nothing of a game from the network goes to the user's battery file.
        if (auto* engine = dynamic_cast<CoreGame*>(links_.game.Get());
            engine && session_->Under() == net::NetSession::Role::Connector)
            engine->HoldBattery(true);
    };
    // The hold is released for any CoreGame, whichever side this was.
    hooks.ended = [this] {
        links_.game.Link(nullptr);
        if (auto* engine = dynamic_cast<CoreGame*>(links_.game.Get()))
            engine->HoldBattery(false);
    };
    // Resumes only a loop that is not running, so a second resume from the other side does
    // nothing.
    hooks.resumedByPeer = [this] {
        if (!links_.run.Loop().Running())
            links_.run.ResumeFromKeyboard();
    };
    hooks.pictureChanged = [this] { links_.run.Loop().RedrawPaused(); };
    net::NetSession::Options options;
    // Figures are printed when QUILO_NET_STATS is set, whatever its value.
    options.printFigures = qEnvironmentVariableIsSet("QUILO_NET_STATS");
    session_ = std::make_unique<net::NetSession>(std::move(hooks), options);
}

NetWiring::~NetWiring()
{
    // The slot is unlinked before the session it points to is destroyed.
    links_.game.Link(nullptr);
    session_.reset();
}

bool NetWiring::TypingAddress() const
{
    const QWidget* focus = QApplication::focusWidget();
    return On() && focus && focus->objectName() == QLatin1String("ConnectTo");
}

bool NetWiring::On() const { return links_.engineOn(); }

QString NetWiring::OwnAddress() const { return net::OwnIPv4Address(); }

void NetWiring::ConnectPressed(const QString& address)
{
    // Pressing Connect while connecting ends the session; Listen while listening does the same at
    // 813.
    if (session_->Under() == net::NetSession::Role::Connector) {
        session_->End();
        return;
    }
    const std::optional<net::HostAndPort> to =
        net::ParseHostAndPort(address, net::PortOrDefault(settings::NetPort.Read(links_.config)));
    if (!to) {
        session_->End();
        // The bad address is shown cut to 64 characters, after any session has been ended.
        links_.shell.SetMessage(QStringLiteral("Not An Address: \"%1\"").arg(address.left(64)));
        return;
    }
    session_->Connect(*to);
}

void NetWiring::ListenPressed()
{
    if (session_->Under() == net::NetSession::Role::Listener) {
        session_->End();
        return;
    }
    session_->Listen(net::PortOrDefault(settings::NetPort.Read(links_.config)),
                     net::DelayOrDefault(settings::NetDelay.Read(links_.config)));
}

void NetWiring::GameChanging()
{
    if (!loadingForPeer_)
        session_->End();
}

bool NetWiring::Reset()
{
    LinkedGame* linked = links_.game.Linked();
    if (!linked)
        return false;
    linked->LocalReset();
    return true;
}

std::optional<net::GameFacts> NetWiring::LocalGame() const
{
    auto* engine = dynamic_cast<CoreGame*>(links_.game.Get());
    const LoadedRom& rom = links_.state.Rom();
    if (!engine || !engine->Loaded() || !rom.Loaded())
        return std::nullopt;
    net::GameFacts facts;
    facts.engineName = engine->EngineName();
    facts.engineVersion = engine->EngineVersion();
    facts.romSha1 = Sha1Of(rom.RomImage);
    facts.romSize = static_cast<std::uint64_t>(rom.RomImage.size());
    // Clamped to 32 bits: a state of 5,000,000,000 bytes is reported as 4,294,967,295.
    facts.stateSize = static_cast<std::uint32_t>(std::min<std::size_t>(engine->StateSize(), UINT32_MAX));
    facts.statesTravel = engine->StatesTravel();
    return facts;
}

bool NetWiring::LoadGameFromRomFolder(const std::array<std::uint8_t, 20>& sha1, std::uint64_t size)
{
    // A size of 0 or above MaxRomBytes is refused before the folder is read.
    if (size == 0 || size > static_cast<std::uint64_t>(MaxRomBytes))
        return false;
    const NativePath folder = NativePath::FromBytes(links_.state.Folders().RomsFolder);
    FolderReader reader(folder);
    const char* name = nullptr;
    std::size_t length = 0;
    // Only the folder itself, not below; a file of the size first, then its bytes.
    while (reader.Next(&name, &length)) {
        if (reader.Type() != EntryType::Regular)
            continue;
        const NativePath path = folder.Joined(QByteArrayView(name, static_cast<qsizetype>(length)));
        if (RegularFileSize(path) != static_cast<std::int64_t>(size))
            continue;
        LoadedRom rom;
        // A true result from LoadRom skips the file, as does a size or SHA-1 that differs from the
        // other side's.
        if (LoadRom(rom, path) || static_cast<std::uint64_t>(rom.RomImage.size()) != size ||
            Sha1Of(rom.RomImage) != sha1)
            continue;
        // Set only around loadOpenedRom, so a GameChanging reached during this load leaves the
        // session running.
        loadingForPeer_ = true;
        links_.state.SetRom(std::move(rom));
        links_.loadOpenedRom();
        loadingForPeer_ = false;
        if (!links_.game || !links_.game->Loaded())
            return false;
        // The engine sizes its state differently before the first frame:
        // the one compared and replaced is a running machine's.
        links_.game->SetQuiet(true);
        links_.game->RunFrame(0, 0);
        links_.game->SetQuiet(false);
        links_.shell.SetMessage(RomLoadedMessage(path));
        links_.showGameName();
        // The game is left paused once its loaded message and name are shown.
        links_.state.SetRunState(RunState::Paused);
        return true;
    }
    // False when no regular file directly in the ROM folder matches.
    return false;
}

} // namespace quilo

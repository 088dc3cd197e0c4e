/*
 * Registers three tool-window factories for the ROM library with the shared registry, and each
 * factory builds its form on demand from the stored links. The patch form shares the marks object
 * this class owns. The browser form gets a callback that updates the game name and then routes the
 * RunRom command, so opening a ROM ends in running mode.
 */
#include "app/RomWiring.h"

#include "core/CommandRouter.h"
#include "core/SharedState.h"
#include "rom/OpenFileForm.h"
#include "rom/RomInformationForm.h"
#include "rom/RomPatchForm.h"
#include "toolwin/ToolWindowRegistry.h"

namespace quilo {

RomWiring::RomWiring(Links links) : links_(std::move(links))
{
    ToolWindowRegistry& windows = links_.windows;
    windows.Register(ToolWindowId::OpenFile, [this] { return MakeOpenFile(); });
    windows.Register(ToolWindowId::RomInformation,
                     [this] { return new RomInformationForm(links_.host, links_.state.Rom()); });
    windows.Register(ToolWindowId::RomPatch,
                     [this] { return new RomPatchForm(links_.host, links_.state, marks_, links_.poster); });
}

OpenFileForm* RomWiring::MakeOpenFile(Organizer::Prober probe)
{
    return new OpenFileForm(links_.host,
                            {links_.state, links_.config, links_.poster, [this] { RunRom(); }, std::move(probe)});
}

void RomWiring::RunRom()
{
    links_.showGameName();
    links_.commands.Run(Command::RunRom);
}

} // namespace quilo

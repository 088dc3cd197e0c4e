#include "app/RomWiring.h"

#include "app/QuiloWindow.h"
#include "rom/OpenFileForm.h"
#include "rom/RomInformationForm.h"
#include "rom/RomPatchForm.h"

#include <QLabel>

namespace quilo {

RomWiring::RomWiring(QuiloWindow& window) : w_(window)
{
    ToolWindowRegistry& windows = w_.ToolWindows();
    windows.Register("OpenFile", [this] { return MakeOpenFile(); });
    windows.Register("RomInformation", [this] { return new RomInformationForm(w_, w_.State().Rom); });
    windows.Register("RomPatch", [this] { return new RomPatchForm(w_, w_.State(), marks_, w_); });
}

OpenFileForm* RomWiring::MakeOpenFile(Organizer::Prober probe)
{
    return new OpenFileForm(w_, {w_.State(), w_.Config(), w_, [this] { RunRom(); }, std::move(probe)});
}

void RomWiring::RunRom()
{
    w_.ShowGameName();
    w_.Commands().Run(Command::RunRom);
}

} // namespace quilo

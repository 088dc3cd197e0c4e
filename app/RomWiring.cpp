#include "app/RomWiring.h"

#include "app/QuiloWindow.h"
#include "app/RunWiring.h"
#include "rom/OpenFileForm.h"
#include "rom/RomInformationForm.h"
#include "rom/RomPatchForm.h"

#include <QLabel>

namespace quilo {

RomWiring::RomWiring(QuiloWindow& window) : QObject(&window), w_(window)
{
    ToolWindowRegistry& windows = w_.ToolWindows();
    windows.Register("OpenFile", [this] { return MakeOpenFile(); });
    windows.Register("RomInformation", [this] { return new RomInformationForm(w_, w_.State().Rom); });
    windows.Register("RomPatch", [this] { return new RomPatchForm(w_, w_.State(), marks_, w_); });

    // These replace the menus' placeholders, which only said "No Rom Loaded".
    CommandRouter& router = w_.Commands();
    router.On(Command::LoadRom, [this] { w_.ToolWindows().Show("OpenFile"); });
    router.On(Command::RomInformation, [this] { ShowWithRom("RomInformation"); });
    router.On(Command::RomPatch, [this] { ShowWithRom("RomPatch"); });
}

OpenFileForm* RomWiring::MakeOpenFile(Organizer::Prober probe)
{
    return new OpenFileForm(w_, {w_.State(), w_.Config(), w_, [this] { RunRom(); }, std::move(probe)});
}

void RomWiring::ShowWithRom(const char* name)
{
    if (!w_.State().Rom.Loaded()) {
        w_.SetMessage(QStringLiteral("No Rom Loaded"));
        return;
    }
    w_.ToolWindows().Show(name);
}

void RomWiring::RunRom()
{
    w_.Run().SetGameName(FileNamePart(w_.State().Rom.CurrentRomPath).Shown() + QLatin1Char(',') +
                         w_.State().CurrentSlotLabel());
    w_.Commands().Run(Command::RunRom);
}

} // namespace quilo

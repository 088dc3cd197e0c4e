/*
 * Carries out the menu commands that need no core. Each one checks or changes SharedState, posts a
 * message or message box through Shell, and sets item marks. Items that act as radio choices are
 * kept by MarkOnly, which clears a run of commands and marks one of them. The window-size commands
 * then renew the screen area and keep the tool windows inside the main window.
 */
#include "menu/MenuCommands.h"

#include "core/SharedState.h"
#include "core/Shell.h"

namespace quilo {

namespace {
struct Resolution {
    // width and height belong to the window, nominalHeight to the picture; for example, 640X480
    // gives a 640 x 512 window.
    int width, height, nominalHeight;
};
// 640X480 to 1600X1200; the window is 32 pixels taller than the picture for the bars.
constexpr Resolution resolutions[] = {
    {640, 512, 480}, {800, 632, 600}, {1024, 800, 768}, {1280, 992, 960}, {1280, 1056, 1024}, {1600, 1232, 1200},
};
} // namespace

MenuCommands::MenuCommands(Shell& shell, SharedState& state) : shell_(shell), state_(state) { }

bool MenuCommands::RomLoaded() const { return state_.Rom().Loaded(); }

bool MenuCommands::NeedRom()
{
    if (RomLoaded())
        return true;
    shell_.SetMessage(NoRomLoaded);
    return false;
}

void MenuCommands::Reset() { shell_.SetMessage(RomLoaded() ? QStringLiteral("Reset") : NoRomLoaded); }

// Only posts NoRomLoaded when no ROM is loaded; with a ROM loaded nothing happens.
void MenuCommands::AdvanceFrame() { NeedRom(); }

void MenuCommands::NameTablesNote()
{
    shell_.ShowMessageBox(QStringLiteral("Anyone know what is supposed to go here?  Nesticle has this but I don't "
                                         "know... (Press Enter to Contiune)"),
                          QStringLiteral("hm..."));
}

void MenuCommands::InGameTextNote()
{
    shell_.ShowMessageBox(QStringLiteral("Well, I am not sure if I will do this option in the end, we'll see, but "
                                         "if I do it will have all the text said in a whole game in a listbox.  "
                                         "This would be great for games like RPG's (Press Enter to Contiune)"),
                          QStringLiteral("hm..."));
}

void MenuCommands::ChooseFrameSkip(int skip) { state_.SetFrameSkip(skip); }

void MenuCommands::ShowFrameSkip(int skip)
{
    // skip 0 marks AutoFrameSkip itself and skip 3 the command three after it, after AutoFrameSkip
    // through FrameSkip9 are all cleared.
    MarkOnly(Command::AutoFrameSkip, Command::FrameSkip9, Offset(Command::AutoFrameSkip, skip));
}

// A recording in progress is left running: no settings command touches it.
void MenuCommands::ToggleMark(Command toggle) { shell_.SetMark(toggle, !shell_.Mark(toggle)); }

void MenuCommands::SetInitialMarks()
{
    using C = Command;
    // Only sets marks; items not listed keep whatever mark they already had.
    for (C c : {C::LogWaveStop, C::LogVideoStop, C::Layer1, C::Layer2, C::Layer3, C::Layer4, C::Layer5, C::Layer6,
                C::CustomRes, C::AutoFrameSkip, C::English, C::EnableSound, C::ShowFps})
        shell_.SetMark(c, true);
}

void MenuCommands::ReleaseRom()
{
    if (!NeedRom())
        return;
    state_.ReleaseRom();
    shell_.SetMessage(QStringLiteral("Rom released"));
    // The main window lays itself out again, bringing the logo back.
    state_.SetRunState(RunState::None);
}

void MenuCommands::ToggleLayer(int layer)
{
    // Layer numbers start at 1, so layer 3 is two commands after Layer1.
    const Command item = Offset(Command::Layer1, layer - 1);
    if (shell_.Mark(item)) {
        shell_.SetMessage(QStringLiteral("Layer %1 is turned off.").arg(layer));
        shell_.SetMark(item, false);
    } else {
        shell_.SetMark(item, true);
        shell_.SetMessage(QStringLiteral("Layer %1 is turned on.").arg(layer));
    }
}

void MenuCommands::MarkOnly(Command first, Command last, Command chosen)
{
    // The bound is inclusive, so first and last are both cleared.
    for (int i = 0; i <= Distance(first, last); ++i)
        shell_.SetMark(Offset(first, i), false);
    shell_.SetMark(chosen, true);
}

void MenuCommands::MarkCustomRes() { MarkOnly(Command::Res640x480, Command::FullScreenNoGui, Command::CustomRes); }

bool MenuCommands::ChangeWindowSize(Command size)
{
    // size must be one of the six resolution commands from Res640x480 on, since its distance
    // indexes the table.
    const Resolution& r = resolutions[Distance(Command::Res640x480, size)];
    const QSize screen = shell_.ScreenSize();
    // Refused when the window would be as wide as the screen or the screen is no taller than the
    // picture. On a 1280 x 1024 screen, 1280X960 fails on width, while 1024X768 passes and makes a
    // 1024 x 800 window.
    if (r.width >= screen.width() || screen.height() <= r.nominalHeight) {
        shell_.CloseMenuOf(size);
        shell_.SetMessage(QStringLiteral("That resolution does now work for what you are already at."));
        return false;
    }
    shell_.ResizeMain({r.width, r.height});
    MarkOnly(Command::Res640x480, Command::FullScreenNoGui, size);
    RenewScreenArea(true);
    return true;
}

void MenuCommands::FullScreen(Command which)
{
    MarkOnly(Command::Res640x480, Command::FullScreenNoGui, which);
    const QSize screen = shell_.ScreenSize();
    // No size check here: the window takes the whole screen at its origin, and the drawing is kept
    // rather than cleared.
    shell_.PlaceMain(QRect(0, 0, screen.width(), screen.height()));
    RenewScreenArea(false);
}

void MenuCommands::RenewScreenArea(bool clearFirst)
{
    ScreenArea& area = shell_.Area();
    const bool logoOnly = state_.GetRunState() == RunState::None;
    if (clearFirst || logoOnly)
        area.ClearDrawing();
    // With no ROM the screen area shows the logo alone; an older copy would
    // bring back a logo at its old place.
    if (!logoOnly)
        area.RestoreBackgroundCopy();
    // With only the logo, the area is cleared and the copy remade before DrawLogo, so the copy
    // never holds the logo.
    area.RemakeBackgroundCopy();
    if (logoOnly)
        area.DrawLogo();
    area.Refresh();
    // A smaller window would otherwise clip its tool windows out of sight.
    shell_.KeepToolWindowsInside();
}

} // namespace quilo

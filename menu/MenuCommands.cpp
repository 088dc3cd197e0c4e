#include "menu/MenuCommands.h"

#include "app/MessageForm.h"
#include "app/QuiloWindow.h"
#include "menu/CustomMenu.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"

namespace quilo {

namespace {
constexpr std::uint32_t DebounceMs = 500;
const QString noRom = QStringLiteral("No Rom Loaded");

struct Resolution { int width, height, nominalHeight; };
// Items 6 to 11; the window is 32 pixels taller than the picture for the bars.
constexpr Resolution resolutions[] = {
    {640, 512, 480}, {800, 632, 600}, {1024, 800, 768}, {1280, 992, 960}, {1280, 1056, 1024}, {1600, 1232, 1200},
};
}

MenuCommands::MenuCommands(QuiloWindow& main, MenuBar& menus) : QObject(&main), main_(main), menus_(menus)
{
    connect(&menus_, &MenuBar::Clicked, this, &MenuCommands::Run);
}

bool MenuCommands::RomLoaded() const { return main_.Rom().Loaded(); }

void MenuCommands::SetInitialMarks()
{
    for (int item : {10, 13})
        menus_.Get(MenuBar::File).SetValue(item, true);
    for (int item = 8; item <= 13; ++item)
        menus_.Get(MenuBar::Emulation).SetValue(item, true);
    for (int item : {12, 16, 27, 31, 33})
        menus_.Get(MenuBar::Settings).SetValue(item, true);
}

void MenuCommands::Run(MenuBar::Menu menu, int item)
{
    bool close = true;
    switch (menu) {
    case MenuBar::File: RunFile(item); break;
    case MenuBar::Emulation: RunEmulation(item); break;
    case MenuBar::View: RunView(item); break;
    case MenuBar::Settings: close = RunSettings(item); break;
    case MenuBar::Misc: // its windows are wired as they are built
    case MenuBar::MenuCount: break;
    }
    if (close)
        menus_.Close(menu);
}

void MenuCommands::RunFile(int item)
{
    switch (item) {
    case 2: // Release Rom
        if (!RomLoaded()) {
            main_.SetMessage(noRom);
            return;
        }
        main_.Rom().Release();
        main_.SetMessage(QStringLiteral("Rom released"));
        main_.SetRunState(RunState::None);
        main_.Layout();
        return;
    case 4: MenuShortcuted(1); return;
    case 6: MenuShortcuted(2); return;
    case 14: case 15: case 16: MenuShortcuted(item - 11); return;
    case 18: MenuShortcuted(6); return;
    case 21: main_.Unload(); return;
    default: return;
    }
}

void MenuCommands::RunEmulation(int item)
{
    if (item == 1)
        MenuShortcuted(7);
    else if (item == 3)
        MenuShortcuted(8);
    else if (item == 2 || item == 5 || item == 6) {
        if (!RomLoaded())
            main_.SetMessage(noRom);
    } else if (item >= 8 && item <= 13)
        MenuShortcuted(item + 1);
}

void MenuCommands::RunView(int item)
{
    switch (item) {
    case 1: {
        MessageForm& form = main_.MessageWindow();
        form.Open();
        main_.StayInside(&form);
        return;
    }
    case 3:
        MessageBox::Show(&main_,
                         QStringLiteral("Anyone know what is supposed to go here?  Nesticle has this but I don't "
                                        "know... (Press Enter to Contiune)"),
                         QStringLiteral("hm..."));
        return;
    case 5:
        MessageBox::Show(&main_,
                         QStringLiteral("Well, I am not sure if I will do this option in the end, we'll see, but if "
                                        "I do it will have all the text said in a whole game in a listbox.  This "
                                        "would be great for games like RPG's (Press Enter to Contiune)"),
                         QStringLiteral("hm..."));
        return;
    default: return;
    }
}

bool MenuCommands::RunSettings(int item)
{
    if (item >= 6 && item <= 11)
        return ChangeWindowSize(item);
    if (item == 13 || item == 14)
        FullScreen(item);
    else if (item >= 16 && item <= 25) {
        MarkOnly(16, 25, item);
        main_.SetFrameSkip(item - 16);
    } else if (item >= 31 && item <= 33) {
        CustomMenu& settings = menus_.Get(MenuBar::Settings);
        settings.SetValue(item, !settings.GetValue(item));
    }
    // A recording in progress is left running: no settings command touches it.
    return true;
}

void MenuCommands::MarkOnly(int first, int last, int item)
{
    CustomMenu& settings = menus_.Get(MenuBar::Settings);
    for (int i = first; i <= last; ++i)
        settings.SetValue(i, false);
    settings.SetValue(item, true);
}

void MenuCommands::MarkCustomRes() { MarkOnly(6, 14, 12); }

bool MenuCommands::ChangeWindowSize(int item)
{
    const Resolution& r = resolutions[item - 6];
    const QSize screen = Screen::Size();
    if (r.width >= screen.width() || screen.height() <= r.nominalHeight) {
        menus_.Close(MenuBar::Settings);
        main_.SetMessage(QStringLiteral("That resolution does now work for what you are already at."));
        return false;
    }
    main_.resize(r.width, r.height);
    MarkOnly(6, 14, item);
    RenewScreenArea(true);
    return true;
}

void MenuCommands::FullScreen(int item)
{
    MarkOnly(6, 14, item);
    const QSize screen = Screen::Size();
    main_.setGeometry(0, 0, screen.width(), screen.height());
    RenewScreenArea(false);
}

void MenuCommands::RenewScreenArea(bool clearFirst)
{
    const bool logoOnly = main_.GetRunState() == RunState::None;
    if (clearFirst || logoOnly)
        main_.ClearDrawing();
    // With no ROM the screen area shows the logo alone; an older copy would
    // bring back a logo at its old place.
    if (!logoOnly)
        main_.RestoreBackgroundCopy();
    main_.RemakeBackgroundCopy();
    if (logoOnly)
        main_.DrawLogo();
    main_.update();
}

void MenuCommands::MenuShortcuted(int number)
{
    int slot = 0;
    if (number >= 1 && number <= 5)
        slot = number;
    else if (number >= 9 && number <= 14)
        slot = number - 3;
    if (slot) {
        const std::uint32_t now = GetTickCount();
        if (now - shortcutTimes_[slot] < DebounceMs)
            return;
        shortcutTimes_[slot] = now;
    }

    if (number == 6 || number == 8) {
        // Loaded: the information window (6) lands with its own window; advancing a frame (8) does nothing.
        if (!RomLoaded())
            main_.SetMessage(noRom);
    } else if (number == 7) {
        main_.SetMessage(RomLoaded() ? QStringLiteral("Reset") : noRom);
    } else if (number >= 9 && number <= 14) {
        const int layer = number - 8;
        CustomMenu& emulation = menus_.Get(MenuBar::Emulation);
        if (emulation.GetValue(number - 1)) {
            main_.SetMessage(QStringLiteral("Layer %1 is turned off.").arg(layer));
            emulation.SetValue(number - 1, false);
        } else {
            emulation.SetValue(number - 1, true);
            main_.SetMessage(QStringLiteral("Layer %1 is turned on.").arg(layer));
        }
    }
    // Requests 1 to 5 (states, pictures) are carried out by their own parts as they land.
}

} // namespace quilo

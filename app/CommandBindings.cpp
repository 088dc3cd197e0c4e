// Every command's one handler, bound in one place. Menu items, the shortcut
// table's keys and windows only name commands; what a command does is read
// here. A second binding of a command ends the program at start.
#include "app/DialogWiring.h"
#include "app/MessageForm.h"
#include "app/NetWiring.h"
#include "app/PlayWiring.h"
#include "app/QuiloWindow.h"
#include "app/RunWiring.h"
#include "app/StateWiring.h"

namespace quilo {

// Each command gets its handler through router_.On. The groups follow the File, Emulation, View,
// Settings and Misc menus, and the loops bind runs of consecutive commands, each reached with
// Offset from the first one.
void QuiloWindow::BindCommands()
{
    using C = Command;
    CommandRouter& r = router_;
    MenuCommands& menu = menuCommands_;
    // show makes a handler that opens a tool window each time it runs. showWithRom checks for a
    // loaded ROM when the command runs, not when it is bound, and posts NoRomLoaded if there is
    // none.
    const auto show = [this](ToolWindowId window) { return [this, window] { ShowToolWindow(window); }; };
    const auto showWithRom = [this](ToolWindowId window) {
        return [this, window] {
            if (state_.Rom().Loaded())
                ShowToolWindow(window);
            else
                SetMessage(NoRomLoaded);
        };
    };

    // File
    r.On(C::LoadRom, show(ToolWindowId::OpenFile));
    r.On(C::ReleaseRom, [&menu] { menu.ReleaseRom(); });
    r.On(C::SaveState, [this] { states_->States().Save(); });
    // Not modal, and no ROM is needed.
    r.On(C::SaveSlots, show(ToolWindowId::SaveSlots));
    r.On(C::LoadState, [this] {
        // Going back alone would leave the other side's game.
        if (game_.Linked())
            SetMessage(QString::fromLatin1(NotDuringNetworkGame));
        else
            states_->States().Load();
    });
    for (RecordingKind kind : {RecordingKind::Wave, RecordingKind::Video}) {
        const bool wave = kind == RecordingKind::Wave;
        // Bound through CommandRouter::Handler because StartRecording and StopRecording return a
        // result, which is false when the recorder refuses.
        r.On(wave ? C::LogWaveStart : C::LogVideoStart,
             CommandRouter::Handler([this, kind] { return dialogs_->StartRecording(kind); }));
        r.On(wave ? C::LogWaveStop : C::LogVideoStop,
             CommandRouter::Handler([this, kind] { return dialogs_->StopRecording(kind); }));
    }
    // capture is copied into each handler, so Capture receives the command that fired; these three
    // are the only commands in Capture's table.
    for (C capture : {C::TakeScreenshot, C::SaveSprites, C::SavePalette})
        r.On(capture, [this, capture] { dialogs_->Capture(capture); });
    r.On(C::RomInformation, showWithRom(ToolWindowId::RomInformation));
    r.On(C::Directories, show(ToolWindowId::DirectoriesForm));
    r.On(C::Exit, [this] { Unload(); });

    // Emulation
    r.On(C::Reset, [this, &menu] {
        // menu.Reset always runs. net_->Reset returns false when no game is linked, and only then
        // is the local game reset through play_.
        menu.Reset();
        if (!net_->Reset())
            play_->Reset();
    });
    r.On(C::Resume, [this] { run_->Resume(); });
    r.On(C::ResumeFromKeyboard, [this] { run_->ResumeFromKeyboard(); });
    // The opened ROM is loaded into the game before the run loop is told that a ROM is running.
    r.On(C::RunRom, [this] {
        play_->LoadOpenedRom();
        run_->RunningRom();
    });
    // When no game is linked, the loop's AdvanceFrame is tried first, and menu.AdvanceFrame runs
    // only if it returns false.
    r.On(C::AdvanceFrame, [this, &menu] {
        if (game_.Linked())
            SetMessage(QString::fromLatin1(NotDuringNetworkGame));
        else if (!run_->Loop().AdvanceFrame())
            menu.AdvanceFrame();
    });
    r.On(C::RomPatch, showWithRom(ToolWindowId::RomPatch));
    r.On(C::ChangeGameStats, showWithRom(ToolWindowId::InGameStats));
    // Layers 1 to 6 map to Layer1 and the five commands after it; for example, layer 3 binds
    // Offset(Layer1, 2).
    for (int layer = 1; layer <= 6; ++layer)
        r.On(Offset(C::Layer1, layer - 1), [&menu, layer] { menu.ToggleLayer(layer); });

    // View
    r.On(C::Messages, [this] {
        // Open marks the window as opened in the shared state before the form is passed to
        // StayInside.
        MessageForm& form = MessageWindow();
        form.Open();
        StayInside(&form);
    });
    r.On(C::PatternTables, show(ToolWindowId::PatternForm));
    r.On(C::NameTables, [&menu] { menu.NameTablesNote(); });
    r.On(C::Palette, show(ToolWindowId::PaletteForm));
    r.On(C::InGameText, [&menu] { menu.InGameTextNote(); });
    r.On(C::WaveOutput, show(ToolWindowId::WaveForm));

    // Settings. Custom Res, English and Other languages... knowingly do nothing.
    r.On(C::Player1, [this] { states_->ConfigurePlayer(1); });
    r.On(C::Player2, [this] { states_->ConfigurePlayer(2); });
    r.On(C::ModemLan, show(ToolWindowId::ModemLanForm));
    // Six window sizes starting at Res640x480; the result of ChangeWindowSize goes back to the
    // router.
    for (int i = 0; i < 6; ++i) {
        const C size = Offset(C::Res640x480, i);
        r.On(size, CommandRouter::Handler([&menu, size] { return menu.ChangeWindowSize(size); }));
    }
    r.On(C::FullScreenWindows, [&menu] { menu.FullScreen(C::FullScreenWindows); });
    r.On(C::FullScreenNoGui, [&menu] { menu.FullScreen(C::FullScreenNoGui); });
    // Ten frame-skip commands: skip 0 is AutoFrameSkip itself, and skip 9 is the ninth command
    // after it.
    for (int skip = 0; skip <= 9; ++skip)
        r.On(Offset(C::AutoFrameSkip, skip), [&menu, skip] { menu.ChooseFrameSkip(skip); });
    r.On(C::Timing, show(ToolWindowId::TimingForm));
    r.On(C::Sound, show(ToolWindowId::SoundForm));
    for (C toggle : {C::FlipMirroring, C::ShowFps})
        r.On(toggle, [&menu, toggle] { menu.ToggleMark(toggle); });
    // The mark flips before play_ is told, so SoundMarkChanged is called after the mark already
    // shows the new setting.
    r.On(C::EnableSound, [this, &menu] {
        menu.ToggleMark(C::EnableSound);
        play_->SoundMarkChanged();
    });

    // Misc
    r.On(C::GuiOptions, show(ToolWindowId::GuiOptions));
    r.On(C::GameKeys, show(ToolWindowId::GameKeys));
    r.On(C::About, show(ToolWindowId::AboutForm));
    r.On(C::Information, show(ToolWindowId::InfoForm));
}

} // namespace quilo

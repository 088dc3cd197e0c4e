#include "run/RunLoop.h"

#include "core/CommandRouter.h"
#include "core/FrameGeometry.h"
#include "core/GameSlot.h"
#include "core/RunHost.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "core/Shortcuts.h"
#include "platform/Clock.h"
#include "platform/KeySnapshot.h"
#include "platform/Picture.h"
#include "platform/VirtualKeys.h"
#include "run/FitPicture.h"
#include "run/SaveBarModel.h"
#include "run/SaveStates.h"

#include <QPainter>

namespace quilo {

namespace {
// Player 2's controller lies this far below player 1's.
constexpr int PlayerOffset = 150;

struct ButtonPlace {
    int image;
    QRect rect;
};
// By button index: Right, Up, Left, Down, Select, Start, B, A.
constexpr ButtonPlace places[ButtonCount] = {
    {2, {45, 98, 31, 15}}, {3, {30, 67, 15, 31}}, {2, {0, 98, 31, 15}},  {3, {30, 113, 15, 31}},
    {4, {71, 49, 31, 15}}, {5, {71, 33, 23, 15}}, {1, {38, 33, 32, 32}}, {0, {5, 33, 32, 32}},
};

enum TimeSlot { VolumeUpTime, VolumeDownTime, FrameSkipUpTime, FrameSkipDownTime, ResetTime };
} // namespace

RunLoop::RunLoop(SharedState& state, CommandRouter& router, Shell& shell, RunHost& host, ScreenArea& screen,
                 SaveBarModel& saveBar, const GameSlot& game)
    : state_(state), router_(router), shell_(shell), host_(host), screen_(screen), saveBar_(saveBar),
      timer_([this] { Pass(); }), game_(game), pads_(shell)
{
}

QRect RunLoop::ButtonRect(int player, int button) { return places[button].rect.translated(0, PlayerOffset * player); }

int RunLoop::ButtonImageOf(int button) { return places[button].image; }

void RunLoop::Enter()
{
    if (running_)
        return;
    running_ = true;
    passes_ = 0;
    if (state_.GetRunState() == RunState::Running1) {
        state_.SetRunState(RunState::Running);
        host_.UnloadToolWindow(ToolWindowId::OpenFile);
    }
    state_.NotifyRunStarting();
    host_.HideToolWindows();
    noGui_ = shell_.Mark(Command::FullScreenNoGui);
    if (noGui_)
        host_.SetNoGui(true);
    host_.SetRunningFrame(true);
    host_.SetIdleTimers(false);
    playing_ = game_ && game_->Loaded();
    if (playing_) {
        pictureArea_ = QRect();
        DrawGamePicture(false);
        pacer_.Start(game_->Fps(), GetTickCount());
        frameTimes_.clear();
        pads_.Start();
        pads_.SetIdlePolling(false);
        if (LinkedGame* linked = game_.Linked())
            linked->LocalResume();
    } else {
        DrawControllers();
    }

    escGuard_ = 0;
    for (auto& player : state_.EditKeys().PlayerKeys)
        for (int b = 0; b < ButtonCount; ++b)
            player[b].lit = false;
    const std::uint32_t now = GetTickCount();
    for (auto& player : blink_)
        player.fill(Blink{now - TurboPhaseMs, false});
    // A key pressed while paused must not act on the first pass: a stale
    // "9" would choose slot 9. Keys held now still read as down.
    DiscardKeyPresses();
    // A game needs its passes only when a frame falls due, and keys are read
    // a few milliseconds late at most: fewer wake-ups, the same passes.
    timer_.SetWakeEvery(playing_ ? GameWakeEveryMs : 1);
    timer_.Start();
}

void RunLoop::Exit()
{
    timer_.Stop();
    if (LinkedGame* linked = game_.Linked(); linked && playing_)
        linked->LocalPause();
    pads_.SetIdlePolling(true);
    // The copy holds the game's picture without the frame rate.
    if (playing_)
        DrawGamePicture(false);
    screen_.RemakeBackgroundCopy();
    host_.SetRunningFrame(false);
    state_.SetRunState(RunState::Paused);
    host_.ShowToolWindows();
    if (noGui_)
        host_.SetNoGui(false);
    host_.SetIdleTimers(true);
    state_.SetPauseTicks(0);
    running_ = false;
    state_.NotifyRunPaused();
}

void RunLoop::DrawControllers()
{
    Picture& drawing = screen_.Drawing();
    BitBlt(drawing, 0, 0, drawing.Width(), drawing.Height(), nullptr, 0, 0, RasterOp::Black);
    // Each picture at its own size: a wider block would black out its neighbour.
    for (int p = 0; p < PlayerCount; ++p)
        for (int b = 0; b < ButtonCount; ++b)
            DrawButton(p, b, false);
    screen_.Refresh();
}

void RunLoop::DrawButton(int player, int button, bool lit)
{
    const QRect r = ButtonRect(player, button);
    Picture& drawing = screen_.Drawing();
    if (lit)
        BitBlt(drawing, r.x(), r.y(), r.width(), r.height(), nullptr, 0, 0, RasterOp::DstInvert);
    else
        BitBlt(drawing, r.x(), r.y(), r.width(), r.height(), &host_.ButtonImage(places[button].image), 0, 0,
               RasterOp::SrcCopy);
    screen_.RefreshRect(r);
}

void RunLoop::Pass()
{
    if (!running_)
        return;
    ++passes_;
    // Window events have run since the last pass: passes come from the event loop.
    saveBar_.Step();
    KeySnapshot keys;
    if (playing_)
        ServeGame(keys);
    else
        ServeButtons(keys);
    ServeHotKeys(keys);
    ServeSlotDigits(keys);
    ServeShortcuts(keys);
    if (keys.Pressed(VK_ESCAPE) && escGuard_ == EscGuardPasses)
        Exit();
    else if (escGuard_ < EscGuardPasses)
        ++escGuard_;
}

void RunLoop::ServeGame(KeySnapshot& keys)
{
    const std::uint32_t now = GetTickCount();
    LinkedGame* linked = game_.Linked();
    // Speeding up would leave the other side behind.
    const bool speedUp = !linked && keys.Pressed(state_.Keys().GameKeyCodes[AutoSpeedUp]);
    if (linked)
        pacer_.SetSpeed(linked->PaceScale());
    const FramePacer::Action action = pacer_.Pass(now, state_.FrameSkip(), speedUp);
    timer_.WakeBy(pacer_.NextDue());
    if (action == FramePacer::Action::Wait)
        return;
    // Keys and pads are read right before the frame they drive.
    pads_.Poll();
    const auto pads = joypads_.Read(
        state_.Keys(), [&keys](int vk) { return keys.Pressed(vk); }, now, pads_.Held());
    if (linked) {
        // Each side plays with its own player-1 keys; the other side's
        // buttons come from the network.
        switch (linked->RunFrame(pads[0])) {
        case LinkedGame::Step::Waiting:
            pacer_.Hold(now, GameWakeEveryMs);
            timer_.WakeBy(now + GameWakeEveryMs);
            return;
        case LinkedGame::Step::Paused:
            Exit();
            return;
        case LinkedGame::Step::Ran:
            break;
        }
    } else {
        game_->RunFrame(pads[0], pads[1]);
    }
    // The rate shown is the frames run in the last second.
    frameTimes_.push_back(now);
    while (now - frameTimes_.front() >= 1000)
        frameTimes_.pop_front();
    if (action == FramePacer::Action::RunAndDraw)
        DrawGamePicture(shell_.Mark(Command::ShowFps));
}

void RunLoop::RedrawPaused()
{
    if (running_ || !game_ || !game_->Loaded())
        return;
    DrawGamePicture(false);
    screen_.RemakeBackgroundCopy();
}

bool RunLoop::AdvanceFrame()
{
    if (running_ || !game_ || !game_->Loaded())
        return false;
    game_->RunFrame(0, 0);
    DrawGamePicture(false);
    screen_.RemakeBackgroundCopy();
    return true;
}

void RunLoop::DrawGamePicture(bool withFps)
{
    Picture& drawing = screen_.Drawing();
    const QRect area(0, FrameGeometry::HeaderHeight, drawing.Width(), drawing.Height() - FrameGeometry::HeaderHeight);
    const QRect fitted = FitPicture(area, game_->AspectRatio());
    if (area != pictureArea_) {
        QPainter(&drawing.Image()).fillRect(area, Qt::black);
        pictureArea_ = area;
        screen_.RefreshRect(area);
    }
    ScaleSharp(game_->Picture(), drawing.Image(), fitted);
    if (withFps) {
        const QImage& label = FpsLabel(static_cast<int>(frameTimes_.size()));
        ScaleSharp(label, drawing.Image(), QRect(fitted.topLeft() + QPoint(4, 4), label.size()));
    }
    screen_.RefreshRect(fitted);
}

// The frame rate's label for a rate. The rate wavers by a frame or two, so
// the few labels it takes are kept.
const QImage& RunLoop::FpsLabel(int rate)
{
    if (fpsLabels_.size() > 16)
        fpsLabels_.clear();
    QImage& label = fpsLabels_[rate];
    if (!label.isNull())
        return label;
    const QString text = QStringLiteral("%1 FPS").arg(rate);
    QFont font;
    font.setPixelSize(12);
    const QRect box = QFontMetrics(font).boundingRect(text).adjusted(-3, -1, 3, 1);
    label = QImage(box.size(), QImage::Format_RGB32);
    label.fill(Qt::black);
    QPainter painter(&label);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(label.rect(), Qt::AlignCenter, text);
    return label;
}

void RunLoop::ServeButtons(KeySnapshot& keys)
{
    const std::uint32_t now = GetTickCount();
    for (int p = 0; p < PlayerCount; ++p) {
        auto& table = state_.EditKeys().PlayerKeys[p];
        for (int b = 0; b < PlayerKeyCount; ++b) {
            const int code = table[b].code;
            const int row = b % ButtonCount;
            PlayerKey& button = table[row];
            Blink& blink = blink_[p][row];
            const bool turbo = b >= ButtonCount;
            if (!turbo && button.lit) {
                // A turbo key's lit moment lasts its phase, even with the
                // button's own key up, so that it gets painted.
                const bool inTurboPhase = blink.byTurbo && now - blink.changedAt < TurboPhaseMs;
                if (!keys.Down(code) && !inTurboPhase) {
                    DrawButton(p, row, false);
                    button.lit = false;
                    blink = {now, false};
                }
            } else if (keys.Pressed(code)) {
                // A turbo key inverts its row once per phase whatever the lit
                // flag: with the button's own key held too, the button blinks.
                if (turbo && now - blink.changedAt < TurboPhaseMs)
                    continue;
                DrawButton(p, row, true);
                button.lit = true;
                blink = {now, turbo};
            }
        }
    }
}

bool RunLoop::HotKeyAccepted(KeySnapshot& keys, HotKey key, int timeSlot, std::uint32_t gapMs)
{
    const std::uint32_t now = GetTickCount();
    const bool pressed = keys.Pressed(state_.Keys().GameKeyCodes[key]);
    if (!pressed || !HotKeyDue(now, gameKeyTimes_[timeSlot], gapMs))
        return false;
    gameKeyTimes_[timeSlot] = GetTickCount();
    return true;
}

void RunLoop::StepFrameSkip(int by)
{
    const int skip = state_.FrameSkip();
    const int next = skip + by;
    if (next < 0 || next > 9)
        return;
    state_.SetFrameSkip(next);
    shell_.SetMessage(QStringLiteral("The FrameRate is now %1").arg(next));
}

void RunLoop::ServeHotKeys(KeySnapshot& keys)
{
    // At a limit an accepted press only renews its time.
    if (HotKeyAccepted(keys, VolumeUp, VolumeUpTime, 10) && state_.Volume() < 100) {
        state_.SetVolume(state_.Volume() + 1);
        shell_.SetMessage(QStringLiteral("The volume is now %1").arg(state_.Volume()));
    }
    if (HotKeyAccepted(keys, VolumeDown, VolumeDownTime, 10) && state_.Volume() > 0) {
        state_.SetVolume(state_.Volume() - 1);
        shell_.SetMessage(QStringLiteral("The volume is now %1").arg(state_.Volume()));
    }
    if (HotKeyAccepted(keys, FrameSkipUp, FrameSkipUpTime, 100))
        StepFrameSkip(1);
    if (HotKeyAccepted(keys, FrameSkipDown, FrameSkipDownTime, 100))
        StepFrameSkip(-1);
    if (keys.Pressed(state_.Keys().GameKeyCodes[AutoSpeedUp]))
        shell_.SetMessage(playing_ && game_.Linked()
                              ? QString::fromLatin1(NotDuringNetworkGame)
                              : QStringLiteral("The FrameRate is now at 9 until you let the key go"));
    if (HotKeyAccepted(keys, ResetGame, ResetTime, 5000)) {
        if (playing_ && game_.Linked())
            game_.Linked()->LocalReset();
        else if (playing_)
            game_->Reset();
        shell_.SetMessage(QStringLiteral("The Game has been reset"));
    }
}

void RunLoop::ServeSlotDigits(KeySnapshot& keys)
{
    // Several digits down: the highest is applied last and wins.
    for (int n = 0; n <= 9; ++n) {
        if (!keys.Pressed('0' + n))
            continue;
        ChooseSlot(state_, host_, QStringLiteral("(%1)").arg(n), SlotChosenBy::DigitKey);
        saveBar_.SlideIn(n, host_.ClientSize().height());
    }
}

void RunLoop::ServeShortcuts(KeySnapshot& keys)
{
    // The same reading of a digit serves the slot above and a layer here.
    for (const Shortcut& s : Shortcuts)
        if (ReadBy(s, ShortcutReaders::RunLoop) && Pressed(keys, s))
            router_.Run(s.command);
}

namespace {
constexpr bool RunLoopRowsHaveNoCondition()
{
    for (const Shortcut& s : Shortcuts)
        if (ReadBy(s, ShortcutReaders::RunLoop) && (s.condition != ShortcutCondition::Always || s.endsPollWhenRunning))
            return false;
    return true;
}
// The loop knows no row conditions: a shortcut that needs one is the poll's.
static_assert(RunLoopRowsHaveNoCondition());
} // namespace

} // namespace quilo

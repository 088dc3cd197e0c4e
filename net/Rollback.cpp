#include "net/Rollback.h"

#include <algorithm>
#include <limits>

namespace quilo::net {

namespace {

// The other side's inputs are taken at most this far past the present: a
// datagram claiming more is not stored.
constexpr std::uint32_t Horizon = 256;
// Inputs kept at most on either side, whatever the other side confirms.
constexpr std::size_t InputsKept = 4096;
// Checked frames whose states are kept for a resync.
constexpr std::size_t ChecksKept = 3;
constexpr int DepthSlots = static_cast<int>(std::tuple_size_v<decltype(Rollback::Stats::depth)>);

} // namespace

Rollback::Rollback(Game& game, Options options) : game_(game), options_(options)
{
    options_.delay = std::clamp(options_.delay, 0, 4);
    // The deepest rollback must fit the ring with the delay and the figures' slots.
    options_.maxRollback = std::clamp(options_.maxRollback, 1, DepthSlots - 1);
    options_.checkEvery = std::max(options_.checkEvery, 1);
    const auto delay = static_cast<std::uint32_t>(options_.delay);
    local_.assign(delay, Input{});
    remote_.assign(delay, Input{});
    nextCheck_ = static_cast<std::uint32_t>(options_.checkEvery);
}

std::uint32_t Rollback::LocalEnd() const { return localBase_ + static_cast<std::uint32_t>(local_.size()); }
std::uint32_t Rollback::RemoteEnd() const { return remoteBase_ + static_cast<std::uint32_t>(remote_.size()); }

Input Rollback::LocalAt(std::uint32_t frame) const
{
    if (frame >= localBase_ && frame < LocalEnd())
        return local_[frame - localBase_];
    return {};
}

Input Rollback::RemoteAt(std::uint32_t frame) const
{
    if (frame >= remoteBase_ && frame < RemoteEnd())
        return remote_[frame - remoteBase_];
    // The prediction: the buttons held last, never a reset.
    return Input{remote_.empty() ? std::uint8_t{0} : remote_.back().buttons, 0};
}

void Rollback::RunOne(std::uint32_t frame)
{
    Slot& slot = ring_[frame % Ring];
    auto state = game_.SaveState();
    slot.kept = state.has_value();
    slot.frame = frame;
    slot.state = state ? std::move(*state) : QByteArray();
    const Input local = LocalAt(frame);
    const Input remote = RemoteAt(frame);
    slot.remote = remote;
    if ((local.flags | remote.flags) & Input::ResetFlag)
        game_.Reset();
    if (options_.localPlayer == 0)
        game_.RunFrame(local.buttons, remote.buttons);
    else
        game_.RunFrame(remote.buttons, local.buttons);
}

bool Rollback::Rerun(std::uint32_t from, std::uint32_t to)
{
    const Slot& slot = ring_[from % Ring];
    if (!slot.kept || slot.frame != from || !game_.LoadState(slot.state))
        return false;
    game_.SetQuiet(true);
    for (std::uint32_t f = from; f < to; ++f)
        RunOne(f);
    game_.SetQuiet(false);
    stats_.framesRerun += to - from;
    present_ = to;
    // Every frame before the present ran with the best inputs known.
    wrongFrom_.reset();
    return true;
}

bool Rollback::Correct()
{
    if (!wrongFrom_)
        return false;
    const std::uint32_t from = *wrongFrom_;
    if (from >= present_ || !Rerun(from, present_)) {
        wrongFrom_.reset();
        return false;
    }
    ++stats_.depth[std::min<std::size_t>(present_ - from, stats_.depth.size() - 1)];
    return true;
}

Rollback::Step Rollback::RunFrame(std::uint8_t localButtons)
{
    if (Paused())
        return Step::Paused;
    if (static_cast<std::int64_t>(present_) - RemoteEnd() + 1 > options_.maxRollback) {
        ++stats_.waits;
        return Step::Waiting;
    }
    // After going back to an earlier pause, the inputs sent stay as sent.
    if (LocalEnd() == present_ + static_cast<std::uint32_t>(options_.delay)) {
        local_.push_back(Input{localButtons, resetPending_ ? Input::ResetFlag : std::uint8_t{0}});
        resetPending_ = false;
    }
    Correct();
    RunOne(present_);
    ++present_;
    ++stats_.framesRun;
    UpdateChecks();
    Trim();
    return Step::Ran;
}

void Rollback::Pause()
{
    if (Paused() || resumedAt_ == present_)
        return;
    pauseAt_ = present_;
    events_.push_back(Event{++eventSeq_, EventKind::Pause, present_});
    // The picture held from now on is the frame as it truly ran.
    Correct();
}

void Rollback::Resume()
{
    if (!Paused())
        return;
    resumeWanted_ = present_;
    TryResume();
}

// Once the other side has confirmed every event of ours, the datagram that
// said so carried every pause it made before taking ours, and we took them
// while still paused: none can arrive after the resume and stop one side only.
void Rollback::TryResume()
{
    if (!resumeWanted_)
        return;
    // A resume meant for a pause that has since ended or moved is dropped.
    if (!Paused() || *pauseAt_ != *resumeWanted_) {
        resumeWanted_.reset();
        return;
    }
    if (!events_.empty())
        return;
    resumeWanted_.reset();
    pauseAt_.reset();
    resumedAt_ = present_;
    events_.push_back(Event{++eventSeq_, EventKind::Resume, present_});
}

void Rollback::Reset() { resetPending_ = true; }

Datagram Rollback::Outgoing() const
{
    Datagram d;
    d.frame = present_;
    d.advantage = static_cast<std::int16_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(present_) - peerFrame_,
                                                                     std::numeric_limits<std::int16_t>::min(),
                                                                     std::numeric_limits<std::int16_t>::max()));
    d.inputsKnown = RemoteEnd();
    d.eventsKnown = eventsTaken_;
    d.firstInput = std::max(peerHasLocal_, localBase_);
    for (std::uint32_t f = d.firstInput; f < LocalEnd() && d.inputs.size() < MaxInputsPerDatagram; ++f)
        d.inputs.push_back(LocalAt(f));
    for (const Event& e : events_)
        if (e.seq > peerTookEvents_ && d.events.size() < MaxEventsPerDatagram)
            d.events.push_back(e);
    if (!checks_.empty()) {
        d.checksumFrame = checks_.back().frame;
        d.checksum = checks_.back().sum;
    }
    return d;
}

void Rollback::TakePause(std::uint32_t frame, Effects& effects)
{
    if (pauseAt_ && *pauseAt_ <= frame)
        return;
    const bool was = Paused();
    if (frame < present_) {
        // Back so that the picture shown is the frame before the pause's.
        std::uint32_t from = frame == 0 ? 0 : frame - 1;
        if (wrongFrom_)
            from = std::min(from, *wrongFrom_);
        if (!Rerun(from, frame))
            return;
        effects.pictureChanged = true;
    }
    pauseAt_ = frame;
    effects.pausedByPeer = !was && Paused();
}

Rollback::Effects Rollback::Incoming(const Datagram& d)
{
    Effects effects;

    std::uint32_t end = RemoteEnd();
    for (std::size_t i = 0; i < d.inputs.size(); ++i) {
        const std::uint64_t frame = std::uint64_t{d.firstInput} + i;
        if (frame < end)
            continue;
        if (frame > end || frame >= std::uint64_t{present_} + Horizon)
            break;
        const Input in = d.inputs[i];
        if (frame < present_) {
            const Slot& slot = ring_[frame % Ring];
            if (slot.frame == frame && slot.remote != in)
                wrongFrom_ = std::min(wrongFrom_.value_or(end), end); // end == frame here
        }
        remote_.push_back(in);
        ++end;
    }

    peerHasLocal_ = std::max(peerHasLocal_, std::min(d.inputsKnown, LocalEnd()));
    peerTookEvents_ = std::max(peerTookEvents_, std::min(d.eventsKnown, eventSeq_));
    while (!events_.empty() && events_.front().seq <= peerTookEvents_)
        events_.pop_front();

    for (const Event& e : d.events) {
        if (e.seq <= eventsTaken_)
            continue;
        if (e.seq != eventsTaken_ + 1)
            break;
        ++eventsTaken_;
        if (e.kind == EventKind::Pause) {
            TakePause(e.frame, effects);
        } else if (pauseAt_ == e.frame) {
            effects.resumedByPeer = Paused();
            pauseAt_.reset();
            resumedAt_ = e.frame;
        }
    }

    // Paused, nothing runs again soon: mend the picture now.
    if (Paused() && Correct())
        effects.pictureChanged = true;
    TryResume();

    peerFrame_ = std::max<std::int64_t>(peerFrame_, d.frame);
    const double mine = static_cast<double>(static_cast<std::int64_t>(present_) - peerFrame_);
    advantage_ = 0.9 * advantage_ + 0.1 * (mine - d.advantage) / 2;
    pace_ = 1 - std::clamp((advantage_ - 0.5) * 0.02, 0.0, 0.05);

    if (d.checksumFrame != Datagram::NoChecksum && (!peerCheck_ || d.checksumFrame >= peerCheck_->first))
        peerCheck_ = std::pair{d.checksumFrame, d.checksum};
    UpdateChecks();
    Trim();
    return effects;
}

void Rollback::UpdateChecks()
{
    // The state before a checked frame is final once every input before it
    // is known and every frame before it ran with them.
    while (present_ > nextCheck_ && RemoteEnd() >= nextCheck_ && (!wrongFrom_ || *wrongFrom_ >= nextCheck_)) {
        const Slot& slot = ring_[nextCheck_ % Ring];
        if (slot.kept && slot.frame == nextCheck_) {
            checks_.push_back(Check{nextCheck_, Checksum(slot.state), slot.state, false});
            if (checks_.size() > ChecksKept)
                checks_.pop_front();
        }
        nextCheck_ += static_cast<std::uint32_t>(options_.checkEvery);
    }
    Compare();
}

void Rollback::Compare()
{
    if (!peerCheck_)
        return;
    for (Check& check : checks_) {
        if (check.frame != peerCheck_->first || check.compared)
            continue;
        check.compared = true;
        ++stats_.checksCompared;
        if (check.sum != peerCheck_->second) {
            resyncWanted_ = true;
            resyncFrame_ = check.frame;
        }
    }
}

std::optional<State> Rollback::ResyncState()
{
    if (!resyncWanted_)
        return std::nullopt;
    resyncWanted_ = false;
    for (const Check& check : checks_)
        if (check.frame == resyncFrame_)
            return State{State::Purpose::Resync, check.frame, check.state};
    return std::nullopt;
}

bool Rollback::ApplyResync(const State& state)
{
    const std::uint32_t from = state.frame;
    if (from > present_ || from < localBase_ || from < remoteBase_ || !game_.LoadState(state.bytes))
        return false;
    game_.SetQuiet(true);
    for (std::uint32_t f = from; f < present_; ++f) {
        RunOne(f);
        // The checked frames from here on get this side's new sums.
        for (Check& check : checks_) {
            if (check.frame != f)
                continue;
            const Slot& slot = ring_[f % Ring];
            check.state = slot.state;
            check.sum = Checksum(slot.state);
            check.compared = false;
        }
    }
    game_.SetQuiet(false);
    stats_.framesRerun += present_ - from;
    ++stats_.resyncs;
    resyncWanted_ = false;
    wrongFrom_.reset();
    Compare();
    return true;
}

void Rollback::Trim()
{
    // Inputs go back as far as the oldest state something may go back to.
    std::uint32_t keepFrom = present_ > Ring ? present_ - Ring : 0;
    if (!checks_.empty())
        keepFrom = std::min(keepFrom, checks_.front().frame);
    const std::uint32_t localKeep = std::min(keepFrom, peerHasLocal_);
    while (!local_.empty() && (localBase_ < localKeep || local_.size() > InputsKept)) {
        local_.pop_front();
        ++localBase_;
    }
    // The last known input stays: it is the prediction.
    while (remote_.size() > 1 && (remoteBase_ < keepFrom || remote_.size() > InputsKept)) {
        remote_.pop_front();
        ++remoteBase_;
    }
}

} // namespace quilo::net

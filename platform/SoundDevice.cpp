#include "platform/SoundDevice.h"

#include "platform/Clock.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <vector>

namespace quilo {

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// With QUILO_SOUND_STATS set, how the device fared so far, on standard error
// every ten seconds of writes and when it closes: for measuring sound on a
// loaded machine (a process ended by a signal never closes it).
struct Stats {
    bool on = std::getenv("QUILO_SOUND_STATS") != nullptr;
    // The caller's side: its writes and the gaps between them.
    long writes = 0, offered = 0, taken = 0;
    double lastWrite = 0, gapMaxMs = 0;
    long gapsOver40 = 0;
    std::vector<long> queued;
    // The sound thread's side: the device's underruns and its slowest call.
    long underruns = 0, padded = 0;
    double recoverMs = 0, recoverMaxMs = 0, deviceCallMaxMs = 0;

    void Report(long capacity) const
    {
        if (!on || writes == 0)
            return;
        std::vector<long> v = queued;
        std::sort(v.begin(), v.end());
        auto at = [&](double share) { return v[static_cast<std::size_t>(share * static_cast<double>(v.size() - 1))]; };
        std::fprintf(stderr,
                     "quilo sound: %ld writes, %ld of %ld frames taken, %ld frames of silence put in, %ld underruns, "
                     "%.1f ms in recover (longest "
                     "%.1f), slowest device call %.1f ms, longest gap between writes %.1f ms, %ld gaps over 40 ms; "
                     "queued at each write (min / 10%% / median / 90%% / max) %ld / %ld / %ld / %ld / %ld of %ld "
                     "frames\n",
                     writes, taken, offered, padded, underruns, recoverMs, recoverMaxMs, deviceCallMaxMs, gapMaxMs,
                     gapsOver40, at(0), at(0.1), at(0.5), at(0.9), at(1), capacity);
    }
};

// ALSA reports a missing card or server on standard error by default; a
// missing device only means silence here.
void Quiet(const char*, int, const char*, int, const char*, ...) { }

// The system's device fed by a thread of its own: the caller's writes only
// queue the frames, so a sound server that is slow to answer (its plugin
// waits on it while writing or reconnecting after an underrun) never holds
// up the caller, and the device is topped up as soon as it has room, however
// unevenly the caller writes.
class AlsaDevice final : public SoundDevice {
public:
    // Two periods: the PulseAudio plugin starts (and restarts) its stream
    // once the buffer less one period is queued, which the fill aimed at
    // then stays above.
    static constexpr unsigned Periods = 2;
    // How long after the caller's last write the device is kept from
    // running dry; after that (the game paused) it may.
    static constexpr double PadForMs = 3000;
    // The caller writes once a frame (about 17 ms): this long without a
    // write, it is late.
    static constexpr double LateMs = 40;

    ~AlsaDevice() override
    {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
            }
            wake_.notify_one();
            thread_.join();
        }
        stats_.Report(capacity_);
        if (pcm_)
            snd_pcm_close(pcm_);
    }

    bool Open(int rate, int latencyMs) override
    {
        snd_lib_error_set_handler(&Quiet);
        if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return false;
        }
        snd_pcm_uframes_t buffer = 0, period = 0;
        if (!SetUp(rate, latencyMs) || snd_pcm_get_params(pcm_, &buffer, &period) < 0 || !StartEarly(period)) {
            snd_pcm_close(pcm_);
            pcm_ = nullptr;
            return false;
        }
        capacity_ = static_cast<long>(buffer);
        waitMs_ = std::max(1, static_cast<int>(period * 1000 / static_cast<unsigned>(rate)) / 4);
        thread_ = std::thread([this] { Pump(); });
        return true;
    }

    long Capacity() const override { return capacity_; }

    long Queued() override
    {
        std::lock_guard lock(mutex_);
        return static_cast<long>(pending_.size() / 2) + inDevice_;
    }

    std::size_t Write(const std::int16_t* stereo, std::size_t frames) override
    {
        if (!pcm_ || frames == 0)
            return 0;
        std::lock_guard lock(mutex_);
        const long queued = static_cast<long>(pending_.size() / 2) + inDevice_;
        const std::size_t taken =
            std::min<std::size_t>(frames, static_cast<std::size_t>(std::max(0L, capacity_ - queued)));
        pending_.insert(pending_.end(), stereo, stereo + 2 * taken);
        lastWrite_ = NowMs();
        if (stats_.on) {
            const double now = NowMs();
            if (stats_.lastWrite > 0) {
                stats_.gapMaxMs = std::max(stats_.gapMaxMs, now - stats_.lastWrite);
                stats_.gapsOver40 += now - stats_.lastWrite > 40;
            }
            stats_.lastWrite = now;
            stats_.queued.push_back(queued);
            stats_.offered += static_cast<long>(frames);
            stats_.taken += static_cast<long>(taken);
            if (++stats_.writes % 600 == 0)
                stats_.Report(capacity_);
        }
        if (taken > 0)
            wake_.notify_one();
        return taken;
    }

private:
    bool SetUp(int rate, int latencyMs)
    {
        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        unsigned time = static_cast<unsigned>(latencyMs) * 1000;
        unsigned periods = Periods;
        if (snd_pcm_hw_params_any(pcm_, hw) < 0 || snd_pcm_hw_params_set_rate_resample(pcm_, hw, 1) < 0 ||
            snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
            snd_pcm_hw_params_set_format(pcm_, hw, SND_PCM_FORMAT_S16_LE) < 0 ||
            snd_pcm_hw_params_set_channels(pcm_, hw, 2) < 0 ||
            snd_pcm_hw_params_set_rate(pcm_, hw, static_cast<unsigned>(rate), 0) < 0 ||
            snd_pcm_hw_params_set_buffer_time_near(pcm_, hw, &time, nullptr) < 0)
            return false;
        // A device that cannot have two periods keeps the ones it has.
        snd_pcm_hw_params_set_periods_near(pcm_, hw, &periods, nullptr);
        return snd_pcm_hw_params(pcm_, hw) >= 0;
    }

    // Playback starts with the first period written rather than when the
    // buffer is full, so the buffer can be kept partly full.
    bool StartEarly(snd_pcm_uframes_t period)
    {
        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        return snd_pcm_sw_params_current(pcm_, sw) >= 0 &&
            snd_pcm_sw_params_set_start_threshold(pcm_, sw, period) >= 0 && snd_pcm_sw_params(pcm_, sw) >= 0;
    }

    // The sound thread: moves queued frames into the device as it makes room,
    // recovers it after an underrun and keeps note of what it still holds.
    void Pump()
    {
        // Ahead of busy processes where the system lets us (a raised
        // RLIMIT_RTPRIO, or root), as sound servers' own threads run: behind
        // them it may wait longer than the device holds. It sleeps between
        // its rounds, so it never holds a core.
        sched_param realtime{};
        realtime.sched_priority = 1;
        pthread_setschedparam(pthread_self(), SCHED_RR, &realtime);
        std::vector<std::int16_t> chunk;
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (pending_.empty())
                wake_.wait_for(lock, std::chrono::milliseconds(waitMs_));
            // Silence while the caller is late, lest the device run dry: an
            // underrun makes the PulseAudio plugin reconnect its stream, and
            // the server may then play a long block of silence of its own.
            // Only when below a third, more than one quantum of PipeWire's
            // (it takes the buffer in steps of up to 43 ms, so a lower mark
            // is seen only once the next step would find it dry), and only
            // up to a half, so a short gap of the caller costs a short
            // silence, never a gap in sound that was there. And only while
            // the caller is really late: a device that reads low between two
            // punctual writes is the server's jitter.
            const double sinceWrite = NowMs() - lastWrite_;
            const bool padding = pending_.empty() && inDevice_ < capacity_ / 3 && lastWrite_ > 0 &&
                sinceWrite > LateMs && sinceWrite < PadForMs;
            if (padding)
                chunk.assign(static_cast<std::size_t>(capacity_ / 2 - inDevice_) * 2, 0); // up to a half full
            else
                chunk.assign(pending_.begin(), pending_.end());
            lock.unlock();
            // The device is only called without the lock: the caller never waits on it.
            const double before = stats_.on ? NowMs() : 0;
            const snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
            if (room == -EPIPE || room == -ESTRPIPE) {
                const int recovered = snd_pcm_recover(pcm_, static_cast<int>(room), 1);
                lock.lock();
                inDevice_ = 0;
                Took(before, true);
                if (recovered < 0)
                    wake_.wait_for(lock, std::chrono::milliseconds(waitMs_));
                continue;
            }
            const std::size_t frames =
                std::min<std::size_t>(chunk.size() / 2, room > 0 ? static_cast<std::size_t>(room) : 0);
            const snd_pcm_sframes_t written = frames > 0 ? snd_pcm_writei(pcm_, chunk.data(), frames) : 0;
            const long inDevice = InDevice();
            lock.lock();
            // The caller only adds at the back: the front is still what was written.
            if (written > 0 && !padding)
                pending_.erase(pending_.begin(), pending_.begin() + 2 * written);
            if (written > 0 && padding)
                stats_.padded += written;
            inDevice_ = inDevice;
            Took(before, false);
            if (frames == 0 && !chunk.empty()) {
                // Full: until it makes room.
                lock.unlock();
                snd_pcm_wait(pcm_, waitMs_);
                lock.lock();
            }
        }
    }

    // What the device holds yet to play; 0 when it is stopped or failing.
    long InDevice()
    {
        const int state = snd_pcm_state(pcm_);
        if (state == SND_PCM_STATE_PREPARED) {
            // Not started yet: everything written is still waiting.
            const snd_pcm_sframes_t room = snd_pcm_avail(pcm_);
            return room < 0 ? 0 : std::max<long>(0, capacity_ - room);
        }
        snd_pcm_sframes_t delay = 0;
        if (state != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm_, &delay) < 0)
            return 0;
        return std::clamp<long>(delay, 0, capacity_);
    }

    // Notes how long a round of the sound thread's device calls took (with the lock held).
    void Took(double since, bool recovered)
    {
        if (!stats_.on)
            return;
        const double ms = NowMs() - since;
        stats_.deviceCallMaxMs = std::max(stats_.deviceCallMaxMs, ms);
        if (recovered) {
            ++stats_.underruns;
            stats_.recoverMs += ms;
            stats_.recoverMaxMs = std::max(stats_.recoverMaxMs, ms);
        }
    }

    snd_pcm_t* pcm_ = nullptr;
    long capacity_ = 0;
    int waitMs_ = 5;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_: frames waiting for room in the device, what the
    // device holds, the stop signal, the figures.
    std::vector<std::int16_t> pending_;
    long inDevice_ = 0;
    double lastWrite_ = 0;
    bool stop_ = false;
    Stats stats_;
};

class SilentDevice final : public SoundDevice {
public:
    bool Open(int rate, int latencyMs) override
    {
        rate_ = rate;
        capacity_ = static_cast<long>(rate) * latencyMs / 1000;
        last_ = Clock::Now();
        return rate > 0 && capacity_ > 0;
    }
    long Capacity() const override { return capacity_; }
    long Queued() override
    {
        Advance();
        return queued_;
    }
    std::size_t Write(const std::int16_t*, std::size_t frames) override
    {
        Advance();
        const long taken = std::min(static_cast<long>(frames), capacity_ - queued_);
        queued_ += taken;
        return static_cast<std::size_t>(taken);
    }

private:
    // Plays what the clock has moved on by since the last look.
    void Advance()
    {
        const std::uint32_t now = Clock::Now();
        const long long played = (static_cast<long long>(now - last_) * rate_ + carry_);
        last_ = now;
        carry_ = played % 1000;
        queued_ = std::max(0L, queued_ - static_cast<long>(played / 1000));
    }

    int rate_ = 0;
    long capacity_ = 0, queued_ = 0;
    std::uint32_t last_ = 0;
    long long carry_ = 0; // thousandths of a frame
};

} // namespace

std::unique_ptr<SoundDevice> MakeSystemSoundDevice() { return std::make_unique<AlsaDevice>(); }
std::unique_ptr<SoundDevice> MakeSilentSoundDevice() { return std::make_unique<SilentDevice>(); }

} // namespace quilo

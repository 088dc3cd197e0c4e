#include "platform/SoundDevice.h"

#include <alsa/asoundlib.h>

namespace quilo {

namespace {

// ALSA reports a missing card or server on standard error by default; a
// missing device only means silence here.
void Quiet(const char*, int, const char*, int, const char*, ...) { }

class AlsaDevice final : public SoundDevice {
public:
    ~AlsaDevice() override
    {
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
        if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2,
                               static_cast<unsigned>(rate), 1, static_cast<unsigned>(latencyMs) * 1000) < 0 ||
            snd_pcm_get_params(pcm_, &buffer, &period) < 0 || !StartEarly(period)) {
            snd_pcm_close(pcm_);
            pcm_ = nullptr;
            return false;
        }
        capacity_ = static_cast<long>(buffer);
        return true;
    }

    long Capacity() const override { return capacity_; }

    long Queued() override
    {
        if (!pcm_)
            return 0;
        snd_pcm_sframes_t delay = 0;
        const int state = snd_pcm_state(pcm_);
        if (state == SND_PCM_STATE_XRUN || state == SND_PCM_STATE_SUSPENDED) {
            snd_pcm_recover(pcm_, state == SND_PCM_STATE_XRUN ? -EPIPE : -ESTRPIPE, 1);
            return 0;
        }
        if (state == SND_PCM_STATE_PREPARED) {
            // Not started yet: everything written is still waiting.
            const snd_pcm_sframes_t room = snd_pcm_avail(pcm_);
            return room < 0 ? 0 : std::max<long>(0, capacity_ - room);
        }
        if (snd_pcm_delay(pcm_, &delay) < 0) {
            snd_pcm_prepare(pcm_);
            return 0;
        }
        return std::max<long>(0, delay);
    }

    std::size_t Write(const std::int16_t* stereo, std::size_t frames) override
    {
        if (!pcm_ || frames == 0)
            return 0;
        snd_pcm_sframes_t written = snd_pcm_writei(pcm_, stereo, frames);
        if (written == -EPIPE || written == -ESTRPIPE) {
            if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0)
                return 0;
            written = snd_pcm_writei(pcm_, stereo, frames);
        }
        return written < 0 ? 0 : static_cast<std::size_t>(written);
    }

private:
    // Playback starts with the first period written rather than when the
    // buffer is full, so the buffer can be kept half full.
    bool StartEarly(snd_pcm_uframes_t period)
    {
        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        return snd_pcm_sw_params_current(pcm_, sw) >= 0 &&
            snd_pcm_sw_params_set_start_threshold(pcm_, sw, period) >= 0 && snd_pcm_sw_params(pcm_, sw) >= 0;
    }

    snd_pcm_t* pcm_ = nullptr;
    long capacity_ = 0;
};

} // namespace

std::unique_ptr<SoundDevice> MakeSystemSoundDevice() { return std::make_unique<AlsaDevice>(); }

} // namespace quilo

#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quilo {

// A game controller's buttons and axes by position, numbered as SDL's game
// controller layer numbers them (its mapping names in PadMap).
enum PadButton : int {
    PadA, // the bottom face button
    PadB, // the right one
    PadX, // the left one
    PadY, // the top one
    PadBack,
    PadGuide,
    PadStart,
    PadLeftStick,
    PadRightStick,
    PadLeftShoulder,
    PadRightShoulder,
    PadDpUp,
    PadDpDown,
    PadDpLeft,
    PadDpRight,
    PadMisc1,
    PadPaddle1,
    PadPaddle2,
    PadPaddle3,
    PadPaddle4,
    PadTouchpad,
};
inline constexpr int PadButtonCount = 21;
enum PadAxis : int { PadLeftX, PadLeftY, PadRightX, PadRightY, PadLeftTrigger, PadRightTrigger };
inline constexpr int PadAxisCount = 6;

struct PadState {
    std::uint32_t buttons = 0; // bit b: button b is down
    std::array<std::int16_t, PadAxisCount> axes{};
    bool Down(int button) const { return (buttons >> button & 1u) != 0; }
};

// A pad coming or going. id: SDL's instance id, never reused in a process.
// identity: what makes a pad the same one when plugged in again (its GUID,
// name and serial where one is reported).
struct PadConnection {
    bool connected = false;
    int id = -1;
    std::string name;
    std::string identity;
};

// The game controllers through SDL's game controller layer, started with
// that subsystem alone: the window stays Qt's and the sound ALSA's. One at a
// time in a process (SDL's state is global). Read on the interface thread.
class Gamepads {
public:
    // Starts SDL's controller layer, with the mappings of the file given
    // added when there is one. Null when SDL cannot start, with the reason.
    static std::unique_ptr<Gamepads> Start(const std::filesystem::path& mappings, std::string* error);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Reads every pad; the pads that came and went since the last call, in
    // order (those present at start come on the first call).
    std::vector<PadConnection> Update();
    // A pad's state as the last Update read it; all up for one not there.
    PadState State(int id) const;
    // The mappings taken from the file at start.
    int MappingsAdded() const { return mappingsAdded_; }

    // The largest mappings file read; the community's is about half a megabyte.
    static constexpr std::int64_t MaxMappingsBytes = 8 << 20;

private:
    Gamepads() = default;
    struct Pad;
    std::vector<Pad> pads_;
    int mappingsAdded_ = 0;
};

} // namespace quilo

/*
 * Wraps SDL's game controller layer. Start brings up that one subsystem, mutes the per-input
 * events and adds mappings read from a file. Each Update then refreshes SDL, drains only the
 * device added and removed events to open or close pads, and copies every open pad's buttons and
 * axes into its record in pads_. State answers from those copies until the next Update, and the
 * destructor closes each pad still listed before quitting the subsystem.
 */
#include "platform/Gamepads.h"

#include "platform/RegularFile.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace quilo {

// Our numbering is SDL's.
static_assert(int{PadTouchpad} == int{SDL_CONTROLLER_BUTTON_TOUCHPAD} && PadButtonCount == SDL_CONTROLLER_BUTTON_MAX);
// Update casts loop indexes straight to SDL's button and axis enums, so these equalities keep both
// numberings aligned; a reordered enum stops the build rather than reading the wrong control.
static_assert(int{PadRightTrigger} == int{SDL_CONTROLLER_AXIS_TRIGGERRIGHT} && PadAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(int{PadDpRight} == int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT} &&
              int{PadGuide} == int{SDL_CONTROLLER_BUTTON_GUIDE});

// One open controller: the instance id that State and removals look it up by, the handle closed on
// removal, the state the last Update read, and its reported or default name.
struct Gamepads::Pad {
    int id;
    SDL_GameController* controller;
    PadState state;
    std::string name;
};

namespace {

// The events read are the comings and goings; the rest would only fill the
// queue, since states are read from the pads themselves.
constexpr Uint32 IgnoredEvents[] = {
    SDL_JOYAXISMOTION,
    SDL_JOYBALLMOTION,
    SDL_JOYHATMOTION,
    SDL_JOYBUTTONDOWN,
    SDL_JOYBUTTONUP,
    SDL_JOYBATTERYUPDATED,
    SDL_CONTROLLERAXISMOTION,
    SDL_CONTROLLERBUTTONDOWN,
    SDL_CONTROLLERBUTTONUP,
    SDL_CONTROLLERDEVICEREMAPPED,
    SDL_CONTROLLERTOUCHPADDOWN,
    SDL_CONTROLLERTOUCHPADMOTION,
    SDL_CONTROLLERTOUCHPADUP,
    SDL_CONTROLLERSENSORUPDATE,
};

// Joins the GUID's 32 hex digits (33 bytes with the terminator), the name and the serial with
// newlines, each missing part as empty text, so a pad without a serial is still told apart by GUID
// and name.
std::string Identity(SDL_GameController* controller)
{
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)), guid, sizeof guid);
    const char* name = SDL_GameControllerName(controller);
    const char* serial = SDL_GameControllerGetSerial(controller);
    return std::string(guid) + '\n' + (name ? name : "") + '\n' + (serial ? serial : "");
}

} // namespace

std::unique_ptr<Gamepads> Gamepads::Start(const std::filesystem::path& mappings, std::string* error)
{
    // Ctrl+C and kill stay the program's; pads map by position, not label.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // On failure no Gamepads is made and nothing needs undoing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    for (Uint32 type : IgnoredEvents)
        SDL_EventState(type, SDL_IGNORE);
    std::unique_ptr<Gamepads> pads(new Gamepads);
    const FileBytes file =
        ReadWholeFile(NativePath::FromBytes(QByteArray::fromStdString(mappings.string())), MaxMappingsBytes);
    // Any status other than Ok, or an empty file, adds nothing and leaves mappingsAdded_ at 0.
    if (file.status == FileStatus::Ok && !file.bytes.isEmpty()) {
        // The 1 passed below makes SDL free the memory stream once read; the bytes stay owned by
        // file, which outlives the call, and a negative result (an error) counts as 0 mappings.
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.constData(), static_cast<int>(file.bytes.size()));
        pads->mappingsAdded_ = std::max(0, SDL_GameControllerAddMappingsFromRW(rw, 1));
    }
    return pads;
}

Gamepads::~Gamepads()
{
    // Pads are closed while the subsystem still holds them, before it is quit.
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last subsystem gone, SDL's own connections (its session bus) go too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

std::vector<PadConnection> Gamepads::Update()
{
    std::vector<PadConnection> changes;
    SDL_GameControllerUpdate();
    SDL_Event events[16];
    int count;
    // Takes at most 16 events per call and only the device added and removed types, until a call
    // returns none (0) or fails (negative).
    while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED)) >
           0) {
        for (int i = 0; i < count; ++i) {
            const SDL_ControllerDeviceEvent& event = events[i].cdevice;
            if (event.type == SDL_CONTROLLERDEVICEADDED) {
                // An added event's which is a device index, not an instance id; a device that
                // cannot be opened, for instance one gone again, is dropped.
                SDL_GameController* controller = SDL_GameControllerOpen(event.which);
                if (!controller)
                    continue;
                // Removal events carry the instance id, so pads are keyed by it.
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                // A pad present at start may be announced twice.
                if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; })) {
                    SDL_GameControllerClose(controller);
                    continue;
                }
                const char* name = SDL_GameControllerName(controller);
                pads_.push_back({id, controller, {}, name ? name : "Game Controller"});
                changes.push_back({true, id, pads_.back().name, Identity(controller)});
            } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
                const auto gone =
                    std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == event.which; });
                if (gone == pads_.end())
                    continue;
                // Reported with the stored name and an empty identity before the handle is closed
                // and the record erased, since gone points into pads_.
                changes.push_back({false, gone->id, gone->name, {}});
                SDL_GameControllerClose(gone->controller);
                pads_.erase(gone);
            }
        }
    }
    // Nothing else is read from the queue (joystick and other comings and goings).
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (Pad& pad : pads_) {
        // Cleared first so a released button reads up; button b sets bit b, all 21 fitting the
        // 32-bit mask.
        pad.state = {};
        for (int b = 0; b < PadButtonCount; ++b)
            if (SDL_GameControllerGetButton(pad.controller, static_cast<SDL_GameControllerButton>(b)))
                pad.state.buttons |= 1u << b;
        for (int a = 0; a < PadAxisCount; ++a)
            pad.state.axes[a] = SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a));
    }
    return changes;
}

// A linear search; an unknown or removed id gets a default PadState: every button up, every axis
// 0.
PadState Gamepads::State(int id) const
{
    for (const Pad& pad : pads_)
        if (pad.id == id)
            return pad.state;
    return {};
}

} // namespace quilo

/*
 * Creates an SDL virtual joystick of game-controller type, opens it and lets a test press its
 * buttons and move its axes, then detaches it when asked or when destroyed. The constructor does
 * the attach and open. Button, Axis, Detach and Guid all work on the opened handle, and Attached
 * tells whether the constructor got that far.
 */
#pragma once
#include <SDL2/SDL.h>

namespace quilo::test {

// An SDL virtual joystick with every controller button and axis, mapped
// automatically, standing in for a real pad. SDL's joysticks must be up.
class VirtualPad {
public:
    explicit VirtualPad(const char* name, Uint16 product = 1)
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One low bit is set for each controller button and each axis, so SDL reports every one of
        // them as present on the pad.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.vendor_id = 0x1234;
        desc.product_id = product;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        // If attaching fails, the pad stays unattached: joystick_ stays null and id_ stays -1, so
        // Attached is false and Detach does nothing.
        if (index < 0)
            return;
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Detach()
    {
        if (!joystick_)
            return;
        // The device index is looked up again by instance id, because the index from the
        // constructor is not kept.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_)
                SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    SDL_JoystickGUID Guid() const { return SDL_JoystickGetGUID(joystick_); }

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

} // namespace quilo::test

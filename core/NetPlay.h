#pragma once
#include <QString>

namespace quilo {

// Network play as the Modem/LAN window drives it. Without an engine it is
// off, and the window's controls do nothing.
class NetPlay {
public:
    virtual ~NetPlay() = default;

    virtual bool On() const = 0;
    // This machine's address as the window shows it.
    virtual QString OwnAddress() const = 0;
    // The buttons: each press starts its step, or cancels it when it is the
    // one under way (the other one's is cancelled first).
    virtual void ConnectPressed(const QString& address) = 0;
    virtual void ListenPressed() = 0;
};

} // namespace quilo

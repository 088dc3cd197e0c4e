#pragma once
#include "core/Commands.h"
#include "core/ToolWindowId.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace quilo {

class Picture;

// What a command that needs a ROM posts without one.
inline const QString NoRomLoaded = QStringLiteral("No Rom Loaded");

// Posting a message: shown on the message line for three seconds after the
// latest one and logged with the time of day. The empty text only clears
// the line.
class MessagePoster {
public:
    virtual ~MessagePoster() = default;
    virtual void SetMessage(const QString& text) = 0;
};

// The main window's drawing below the header and its saved copy: the one
// screen port of whoever draws there (the run loop, the savers, the menus).
class ScreenArea {
public:
    virtual ~ScreenArea() = default;
    virtual Picture& Drawing() = 0;
    virtual void ClearDrawing() = 0;
    // Draws the logo centred in the screen area.
    virtual void DrawLogo() = 0;
    // Takes a new copy of the screen area below the header.
    virtual void RemakeBackgroundCopy() = 0;
    // Puts the saved screen area back below the header, if there is a copy.
    virtual void RestoreBackgroundCopy() = 0;
    // Shows what was drawn: all of it, or one rectangle of the window.
    virtual void Refresh() = 0;
    virtual void RefreshRect(const QRect& rect) = 0;
};

// What command handlers may ask of the main window, and nothing more.
class Shell : public MessagePoster {
public:
    virtual ScreenArea& Area() = 0;

    // Menu marks, by the command of the marked item.
    virtual bool Mark(Command command) const = 0;
    virtual void SetMark(Command command, bool marked) = 0;
    virtual void CloseMenuOf(Command command) = 0;

    virtual QSize ScreenSize() const = 0;
    virtual void ResizeMain(QSize size) = 0;
    virtual void PlaceMain(const QRect& rect) = 0;
    // Moves every open tool window back inside the main window.
    virtual void KeepToolWindowsInside() = 0;

    // Shows a tool window, loading it first when needed.
    virtual void ShowToolWindow(ToolWindowId window) = 0;
    virtual void ShowMessageBox(const QString& text, const QString& title) = 0;
    // Unloads the main window, which ends the program.
    virtual void Exit() = 0;
};

} // namespace quilo

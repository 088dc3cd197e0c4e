#pragma once
#include "app/QuiloWindow.h"
#include "harness/TempFolder.h"

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quilo::test {

// Runs the program inside a test: virtual time, a virtual screen and
// pointer, a temporary program folder, message boxes answered at once.
// Keys and mouse go in through Qt's window path, so the program's own
// input handling is exercised.
class Harness {
public:
    explicit Harness(QSize screen = {1024, 768});
    ~Harness();

    // Puts back everything a test may have swapped or left behind: queued
    // events run, no key down, the filter installed, the real clock, screen
    // and pointer, and message boxes and the program's end reported as test
    // failures. Runs before and after every test.
    static void ResetAll();

    // Creates the main window and runs its load handler.
    QuiloWindow& Create();
    // Create() and the start-up tick 100 ms later.
    QuiloWindow& Start();
    QuiloWindow& Window() { return *window_; }

    void Advance(std::uint32_t ms);

    // Mouse at a point of a control (or of the main window).
    void MouseDown(QWidget* on, QPoint at);
    void MouseMove(QWidget* on, QPoint at);
    void MouseUp(QWidget* on, QPoint at);
    void Click(QWidget* on, QPoint at);
    // Moves the pointer to a screen point, as a drag would.
    void MoveTo(QPoint screen);

    void KeyDown(Qt::Key key, Qt::KeyboardModifiers mods = {});
    void KeyUp(Qt::Key key, Qt::KeyboardModifiers mods = {});

    template <typename T = QWidget> T* Control(const char* name) const
    {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }

    // The main window as the user sees it, children included.
    QImage Grab() const;
    std::uint32_t PixelAt(QPoint at) const;

    const std::filesystem::path& AppPath() const { return dir_.Path(); }
    std::string ReadFile(const std::string& name) const;

    // Every harness start is a first start; the information window it opens
    // is unloaded at once unless a test asks to keep it, so the others see
    // the main window as a later start leaves it.
    bool KeepInformationWindow = false;

    std::vector<std::pair<QString, QString>> MessageBoxes;
    bool Ended = false;

private:
    QPoint WindowPoint(QWidget* on, QPoint at) const;

    TempFolder dir_{"quilo-harness"};
    std::unique_ptr<QuiloWindow> window_;
};

} // namespace quilo::test

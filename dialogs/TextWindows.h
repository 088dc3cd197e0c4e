#pragma once
#include "toolwin/ToolWindow.h"

#include <QUrl>
#include <functional>

namespace quilo {

class NetPlay;

class MessagePoster;

// Misc > About: the credits over the background picture, and a link that
// hands the web page's address to the desktop's URL opener.
class AboutForm : public ToolWindow {
    Q_OBJECT
public:
    AboutForm(ToolWindowHost& host, MessagePoster& poster);

    static const QUrl& WebPage();
    // Opens an address in the user's browser; true when it could. Tests
    // put a fake in place of the desktop's opener.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static void SetUrlOpener(UrlOpener opener);

    void GoToWebPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessagePoster& poster_;
    QLabel* link_ = nullptr;
};

// Misc > Information, also opened by itself at the first start: usage notes.
class InfoForm : public ToolWindow {
    Q_OBJECT
public:
    explicit InfoForm(ToolWindowHost& host);
};

// Settings > Modem\Lan Game: the layout of network play. With network
// play on, Connect and Listen do what they say and the first label shows
// this machine's address; otherwise none of its controls acts.
class ModemLanForm : public ToolWindow {
    Q_OBJECT
public:
    ModemLanForm(ToolWindowHost& host, NetPlay& net);
};

} // namespace quilo

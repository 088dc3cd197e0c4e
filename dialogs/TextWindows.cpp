/*
 * Builds the About, Information and Modem\Lan windows. The About credits are children of the
 * background picture label, so their coordinates count from the picture; a left-button release on
 * the link label, caught by the window's event filter, sends the fixed address to a replaceable
 * opener and posts a message when that fails. Connect and Listen are wired to NetPlay only when it
 * is on.
 */
#include "dialogs/TextWindows.h"

#include "controls/PictureStore.h"
#include "core/NetPlay.h"
#include "core/Shell.h"
#include "dialogs/Widgets.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QRadioButton>

namespace quilo {

using ui::FromTwips;
using ui::TwipsRect;

namespace {
// 0x0000C000 puts 192 in the middle byte, the green channel in either byte order.
constexpr std::uint32_t Green = 0x0000C000;
constexpr std::uint32_t Red = 0x000000FF;

// A function-local static, so a replacement from SetUrlOpener holds for every About window until
// replaced again; the default asks QDesktopServices.
AboutForm::UrlOpener& Opener()
{
    static AboutForm::UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QFont Handwriting(double points)
{
    QFont font(QStringLiteral("Lucida Handwriting"));
    // The cursive hint lets Qt choose another script-like family when the named one is absent.
    font.setStyleHint(QFont::Cursive);
    font.setPointSizeF(points);
    return font;
}

// A centred, transparent, word-wrapped label across a band of the parent.
QLabel* Centred(QWidget* parent, const char* name, const QString& text, std::uint32_t bgr, const QFont& font,
                QRect band)
{
    // ui::Label places the label at the band's corner; the geometry set below gives it the band's
    // full width, which centring and wrapping need.
    QLabel* label = ui::Label(parent, name, text, band.topLeft(), bgr);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // Transparent so the picture behind shows between the letters.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(band);
    return label;
}
} // namespace

const QUrl& AboutForm::WebPage()
{
    static const QUrl page(QStringLiteral("https://quilo.example.org/"));
    return page;
}

void AboutForm::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

AboutForm::AboutForm(ToolWindowHost& host, MessagePoster& poster)
    : ToolWindow(host, ToolWindowId::AboutForm), poster_(poster)
{
    // A 320 by 240 picture at (16, 16); the credits below are its children, so their tops count
    // from the picture, not the window.
    auto* back = new QLabel(this);
    back->setObjectName("BackPicture");
    back->setPixmap(QPixmap(PictureStore::Path(QStringLiteral("about"))));
    back->setGeometry(16, 16, 320, 240);

    struct Line {
        const char* text;
        std::uint32_t bgr;
        double points;
        int top;
        int height;
    };
    // Each band starts where the one above ends: 2 + 36 = 38, 38 + 30 = 68, and so on to 168 + 34
    // = 202, which is 218 in the window.
    const Line lines[] = {
        {"Quilo", Green, 21.75, 2, 36},
        {"by the Quilo author", Green, 18, 38, 30},
        {"Quilo Works", Red, 9.75, 68, 16},
        {"Thanks to:", Green, 12, 84, 20},
        {"The web page maker, for the pages", 0x00C0C0C0, 9.75, 104, 16},
        {"Our hosts, for the room", 0x00C0C0C0, 9.75, 120, 16},
        {"The graphics makers, for the pictures", 0x00FF00FF, 9.75, 136, 16},
        {"Friends in the emulation scene, for their notes", 0x00FF8080, 9.75, 152, 16},
        // The link lies below at 224 in the window: the credits end above it.
        {"And my closest friends, for everything else and for their patience", 0x0000FF00, 9.75, 168, 34},
    };
    int i = 0;
    for (const Line& l : lines) {
        // Names run AboutLabels0 to AboutLabels8 in list order.
        const std::string name = "AboutLabels" + std::to_string(i++);
        Centred(back, name.c_str(), QString::fromLatin1(l.text), l.bgr, Handwriting(l.points),
                QRect(0, l.top, 320, l.height));
    }
    // The width 347 - 2 * FromTwips(345) leaves equal margins on both sides, centring the text
    // within a 347-pixel span.
    link_ = Centred(this, "GoToWebPage", QStringLiteral("Web Page: %1 (Click Here)").arg(WebPage().toString()),
                    0x00FFFFFF, MsSansSerif(), QRect(FromTwips(345), FromTwips(3360), 347 - 2 * FromTwips(345), 17));
    link_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the window watches the label's events instead.
    link_->installEventFilter(this);
}

bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release acts, and returning true consumes it; every other event goes on
    // to ToolWindow's filter.
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        GoToWebPage();
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void AboutForm::GoToWebPage()
{
    // The address goes straight to the desktop's opener: no file is written.
    if (!Opener()(WebPage()))
        poster_.SetMessage(QStringLiteral("Could not find your Browser"));
}

InfoForm::InfoForm(ToolWindowHost& host) : ToolWindow(host, ToolWindowId::InfoForm)
{
    // Reuses the About window's label names and fonts for the title lines.
    Centred(this, "AboutLabels0", QStringLiteral("Quilo"), Green, Handwriting(21.75), {16, 20, 315, 36});
    Centred(this, "AboutLabels1", QStringLiteral("by the Quilo author"), Green, Handwriting(18), {16, 56, 315, 32});
    Centred(this, "InformationLabel",
            QStringLiteral("Quilo is a Nintendo Entertainment System emulator for Windows, written entirely by its "
                           "author.  Turn my special mouse cursor off if your computer runs boggishly.  The alt "
                           "button has some bugs when running a rom.  On the menu, any shortcut that doesn't have "
                           "ctrl as a part of it works while running a rom."),
            Red, MsSansSerif(), QRect(FromTwips(240), 92, FromTwips(4725), 92)); // seven lines in this font
    Centred(this, "AboutLabels8",
            QStringLiteral("Quilo is in no way affiliated with Nintendo or its peripherals.  Having any rom to witch "
                           "you do not own the game is illegal.  Quilo was written by its author."),
            0x00FFFF00, MsSansSerif(), QRect(FromTwips(240), 188, FromTwips(4725), 64));
}

ModemLanForm::ModemLanForm(ToolWindowHost& host, NetPlay& net) : ToolWindow(host, ToolWindowId::ModemLanForm)
{
    // Turns a twips position into pixels.
    auto at = [](int left, int top) { return QPoint(FromTwips(left), FromTwips(top)); };
    // The dotted address is a placeholder, replaced below only when network play is on.
    QLabel* yourIp = ui::Label(this, "YourIP", QStringLiteral("Your IP Is 999.999.999.999"), at(240, 240), Green);
    ui::Label(this, "ConnectToLabel", QStringLiteral("Connect To:"), at(240, 600) + QPoint(0, 3), Green);
    QLineEdit* connectTo =
        ui::TextBox(this, "ConnectTo", QStringLiteral("999.999.999.999"), TwipsRect(1200, 600, 1335, 285));
    QPushButton* connectButton =
        ui::Button(this, "ConnectButton", QStringLiteral("Connect"), TwipsRect(480, 960, 1095, 255));
    QPushButton* listenButton =
        ui::Button(this, "ListenButton", QStringLiteral("Listen"), TwipsRect(1560, 960, 1095, 255));
    if (net.On()) {
        yourIp->setText(QStringLiteral("Your IP Is ") + net.OwnAddress());
        // Refitted because the real address may be shorter or longer than the placeholder.
        yourIp->adjustSize();
        // The lambdas hold net by reference and connectTo by pointer, so net must outlive this
        // window; connectTo is its child and lives as long as these connections.
        connect(connectButton, &QPushButton::clicked, this,
                [&net, connectTo] { net.ConnectPressed(connectTo->text()); });
        connect(listenButton, &QPushButton::clicked, this, [&net] { net.ListenPressed(); });
    }
    // No handler: this button does nothing.
    ui::Button(this, "DownloadGame", QStringLiteral("Dowload Game"), TwipsRect(840, 1200, 1455, 255));
    ui::Label(this, "GetIPFromLabel", QStringLiteral("Spy On:"), at(2880, 240), Green);
    static const char* const spies[] = {"America Online Instant Messenger", "AOL Instant Messenger (AIM)", "ICQ",
                                        "MIRC"};
    // The options share one parent, so Qt keeps them mutually exclusive; none starts selected and
    // none is read.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(spies[i]), this);
        option->setObjectName("GetIPFrom");
        option->setFont(MsSansSerif());
        option->setStyleSheet(QStringLiteral("QRadioButton { color: rgb(0, 192, 0); }"));
        option->setGeometry(TwipsRect(2760, 480 + 240 * i, 2775, 255));
    }
    ui::Label(this, "DragToSpyLabel", QStringLiteral("Drag Button To Spy"), at(4080, 240), Red);
    auto* drag = new QWidget(this);
    drag->setObjectName("DragToFindIP");
    drag->setStyleSheet(QStringLiteral("QWidget { border: 1px solid rgb(0, 192, 0); }"));
    // Needed for the stylesheet's border to be drawn on a plain QWidget.
    drag->setAttribute(Qt::WA_StyledBackground);
    drag->setGeometry(TwipsRect(3840, 960, 375, 375));
}

} // namespace quilo

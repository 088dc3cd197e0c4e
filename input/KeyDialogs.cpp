/*
 * Builds the two key-binding dialogs on one base. The base constructor hides the shortcuts and the
 * ROM browser, discards earlier presses, loads the stored list into the capture and starts the
 * capture timer. Each subclass then places its labels, calls AddBox for every box and ends with
 * Fill. Each timer tick, CheckForKeys passes the scanned key to the capture and redraws the box
 * that changed. OK copies the codes into the key tables through the subclass's StoreCodes, writes
 * the list and unloads. OnUnload then restores whatever the constructor and showEvent changed.
 */
#include "input/KeyDialogs.h"

#include "controls/PictureStore.h"
#include "core/ConfigFile.h"
#include "input/KeyNames.h"
#include "platform/Fonts.h"
#include "platform/KeyState.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace quilo {

namespace {
// Converts a design position and size in twips to pixels, rounding x, y, width and height each on
// its own; an empty size gives a position-only rectangle, as AddLabel uses.
QRect FromTwips(QPoint at, QSize size)
{
    return QRect(qRound(TwipsToPixels(at.x())), qRound(TwipsToPixels(at.y())), qRound(TwipsToPixels(size.width())),
                 qRound(TwipsToPixels(size.height())));
}

// The size comes from adjustSize after the text, font and style are set, so the label is measured
// with the narrow face rather than a default one.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint twips, const QString& style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Narrow: the design's boxes and labels are just wide enough for its face.
    label->setFont(Narrow(MsSansSerif(false)));
    label->setStyleSheet(style);
    label->move(FromTwips(twips, {}).topLeft());
    label->adjustSize();
    return label;
}

// The red pointer lines from each box pair to its button, over the picture.
class PointerLines : public QWidget {
public:
    struct Line {
        QPoint from;
        QPoint to;
        bool bent; // first along y, then along x
    };
    // The overlay covers the parent as it is laid out at construction; nothing in this class
    // resizes it afterwards.
    PointerLines(QWidget* parent, std::vector<Line> lines) : QWidget(parent), lines_(std::move(lines))
    {
        setObjectName("PointerLines");
        // Clicks pass through the overlay to the widgets beneath it, so it never swallows a box's
        // selecting click.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor(255, 0, 0));
        for (const Line& line : lines_) {
            // A bent line runs vertically from its start down or up to the target's height, then
            // horizontally to the target.
            if (line.bent) {
                const QPoint corner(line.from.x(), line.to.y());
                p.drawLine(line.from, corner);
                p.drawLine(corner, line.to);
            } else {
                p.drawLine(line.from, line.to);
            }
        }
    }

private:
    std::vector<Line> lines_;
};

const QString green = QStringLiteral("color: rgb(0, 255, 0);");
const QString dimGreen = QStringLiteral("color: rgb(0, 192, 0);");
const QSize keyBoxTwips{735, 285};
} // namespace

// The box never takes focus, so key events stay with the dialog that swallows them.
KeyBox::KeyBox(QWidget* parent, int index) : QLabel(parent), index_(index)
{
    setObjectName(QStringLiteral("KeyPress%1").arg(index));
    setFocusPolicy(Qt::NoFocus);
    setFont(Narrow(MsSansSerif(false)));
}

void KeyBox::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects a box; other buttons are ignored.
    if (event->button() == Qt::LeftButton)
        emit Clicked(index_);
}

KeyDialog::KeyDialog(ToolWindowHost& host, ToolWindowId window, KeyTables& tables, ConfigFile& config,
                     TypedSetting<KeyListCodec> list, int boxes, KeyDialogSeams seams)
    : ToolWindow(host, window), tables_(tables), config_(config), list_(list), seams_(std::move(seams)),
      capture_(tables, boxes), boxes_(static_cast<size_t>(boxes), nullptr), checkForKeys_(1, [this] { CheckForKeys(); })
{
    // StrongFocus lets the dialog itself hold the focus that showEvent gives it, so the swallowed
    // key events arrive here.
    setFocusPolicy(Qt::StrongFocus);
    // Each seam is optional; an empty function is skipped, both here and in OnUnload.
    if (seams_.setShortcutsEnabled)
        seams_.setShortcutsEnabled(false);
    if (seams_.setRomBrowserShown)
        seams_.setRomBrowserShown(false);
    // A key pressed before the dialog opened must not land in the first box;
    // keys still held count as they are.
    DiscardKeyPresses();
    // The list is read with BoxCode instead of the start-up rule, so Esc and codes outside the
    // kept range come in as empty boxes.
    capture_.Load(list_.Read(config_, &KeyCapture::BoxCode));
    checkForKeys_.SetEnabled(true);
}

KeyBox* KeyDialog::AddBox(int i, QPoint twips, QSize twipsSize, const QString& style, Qt::Alignment align)
{
    // Entries of boxes_ start as null, and Fill and ShowBox dereference them, so every index needs
    // its box before Fill.
    auto* box = new KeyBox(this, i);
    box->setGeometry(FromTwips(twips, twipsSize));
    box->setStyleSheet(style + QStringLiteral(" border: 1px solid rgb(128, 128, 128);"));
    box->setAlignment(align | Qt::AlignVCenter);
    // A click only moves the capture's selection; the box's text changes later, when a key lands
    // in it.
    connect(box, &KeyBox::Clicked, this, [this](int index) { capture_.Select(index); });
    boxes_[static_cast<size_t>(i)] = box;
    return box;
}

void KeyDialog::Fill()
{
    // Every box shows its loaded name once; after that, only the box CheckForKeys changes is
    // redrawn.
    for (int i = 0; i < capture_.Boxes(); ++i)
        ShowBox(i);
}

QPushButton* KeyDialog::AddOk(QPoint twips)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OKButton");
    ok->setFont(MsSansSerif(false));
    // A click presses it; no key ever does.
    ok->setFocusPolicy(Qt::NoFocus);
    // The button is not an auto-default button, so it never becomes the dialog's default.
    ok->setAutoDefault(false);
    ok->setGeometry(FromTwips(twips, {855, 255}));
    connect(ok, &QPushButton::clicked, this, &KeyDialog::Ok);
    return ok;
}

void KeyDialog::ShowBox(int i) { boxes_[static_cast<size_t>(i)]->setText(capture_.Name(i)); }

void KeyDialog::CheckForKeys()
{
    // Capture reports whether the selected box changed; only then is that one box redrawn.
    if (capture_.Capture(ScanPressedKeys()))
        ShowBox(capture_.Selected());
}

void KeyDialog::Ok()
{
    // The order is: tables first, then the config file, then close. StoreCodes is the subclass's
    // step, which copies each box's code into its own table.
    StoreCodes();
    list_.Write(config_, capture_.Codes());
    Unload();
}

bool KeyDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Accepting ShortcutOverride as well keeps application shortcuts from firing on a key pressed
    // while the dialog is open.
    case QEvent::ShortcutOverride:
        // The key state has seen it already; nothing else may act on it.
        event->accept();
        return true;
    default:
        return ToolWindow::event(event);
    }
}

void KeyDialog::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    // The widget that had focus before the first show is remembered once. The QPointer turns null
    // if that widget is destroyed, which OnUnload checks.
    if (!focusBefore_ && QApplication::focusWidget() != this)
        focusBefore_ = QApplication::focusWidget();
    setFocus(Qt::OtherFocusReason);
    // Without a window system there is nothing to grab from.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        grabKeyboard();
}

void KeyDialog::OnUnload()
{
    // restored_ makes the restore run only once, however often OnUnload is called.
    if (restored_)
        return;
    restored_ = true;
    checkForKeys_.SetEnabled(false);
    // The keyboard grab taken in showEvent is released before focus goes back to the earlier
    // widget.
    releaseKeyboard();
    if (seams_.setShortcutsEnabled)
        seams_.setShortcutsEnabled(true);
    if (seams_.setRomBrowserShown)
        seams_.setRomBrowserShown(true);
    if (focusBefore_)
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

// Any player number other than 2 is treated as player 1, both for the list that is read and for
// the caption.
PlayerControls::PlayerControls(ToolWindowHost& host, KeyTables& tables, ConfigFile& config, int player,
                               KeyDialogSeams seams)
    : KeyDialog(host, ToolWindowId::PlayerControls, tables, config, player == 2 ? settings::Player2 : settings::Player1,
                PlayerKeyCount, std::move(seams)),
      player_(player == 2 ? 2 : 1)
{
    AddLabel(this, "NormalLabel", QStringLiteral("Single Press"), {240, 240},
             green + QStringLiteral(" background: rgb(64, 64, 64);"));
    AddLabel(this, "TurboLabel", QStringLiteral("Turbo"), {1110, 240},
             green + QStringLiteral(" background: rgb(128, 128, 128);"));
    auto* number = new QLabel(QStringLiteral("Player %1").arg(player_), this);
    number->setObjectName("PlayerNumber");
    QFont hand(QStringLiteral("Lucida Handwriting"));
    hand.setPointSizeF(27.75 * 0.75); // the design's points at 96 dpi in pixels
    hand.setItalic(true);
    number->setFont(hand);
    number->setStyleSheet(dimGreen);
    number->setGeometry(FromTwips({4125, 240}, {2565, 720}));

    // The picture's rectangle is in pixels, and the pairs' targets below are pixel offsets from
    // its top-left corner, not twips.
    const QRect pictureRect = FromTwips({480, 840}, {6615, 2790});
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setPixmap(QPixmap(PictureStore::Path("controller")));
    picture->setGeometry(pictureRect);

    // Single-press box, its turbo box beside it, and where the pointer ends
    // on the picture, for Right, Up, Left, Down, Select, Start, B, A.
    struct Pair {
        QPoint box;
        QPoint target;
        bool bent;
    };
    const Pair pairs[ButtonCount] = {{{2280, 240}, {136, 88}, true},    {{1320, 600}, {104, 56}, false},
                                     {{240, 3960}, {40, 88}, true},     {{1200, 3600}, {96, 144}, false},
                                     {{2760, 3960}, {200, 128}, false}, {{3600, 3600}, {256, 128}, false},
                                     {{4800, 3960}, {336, 128}, false}, {{5640, 3600}, {392, 128}, false}};
    std::vector<PointerLines::Line> lines;
    // Each pointer starts at the single-press box's right edge (QRect::right is one less than left
    // plus width, hence the +1). It starts at the box's bottom for a box above the picture and at
    // its top otherwise.
    for (int b = 0; b < ButtonCount; ++b) {
        const QRect single = FromTwips(pairs[b].box, keyBoxTwips);
        const bool above = single.top() < pictureRect.top();
        const QPoint meet(single.right() + 1, above ? single.bottom() + 1 : single.top());
        lines.push_back({meet, pictureRect.topLeft() + pairs[b].target, pairs[b].bent});
    }
    auto* pointers = new PointerLines(this, std::move(lines));

    for (int b = 0; b < ButtonCount; ++b) {
        // Each turbo box stands 720 twips right of its single-press box. Single-press boxes take
        // indices 0 to ButtonCount-1 and the turbo boxes follow, which is the row order StoreCodes
        // copies.
        const QPoint turbo = pairs[b].box + QPoint(720, 0);
        // Only the first single-press box and the box at index 14 are left-aligned; all the others
        // are centred.
        const Qt::Alignment single = b == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
        const Qt::Alignment turboAlign = b + ButtonCount == 14 ? Qt::AlignLeft : Qt::AlignHCenter;
        AddBox(b, pairs[b].box, keyBoxTwips, green + QStringLiteral(" background: rgb(64, 64, 64);"), single);
        AddBox(b + ButtonCount, turbo, keyBoxTwips, green + QStringLiteral(" background: rgb(128, 128, 128);"),
               turboAlign);
    }
    // Stacking order: the lines sit above the picture and every box above the lines, so a line
    // ends under its box's edge rather than crossing its text.
    pointers->raise();
    for (int i = 0; i < PlayerKeyCount; ++i)
        Box(i)->raise();
    AddOk({3120, 600});
    Fill();
}

void PlayerControls::StoreCodes()
{
    // Box i goes to row player_-1 of the player table: row 0 for player 1, row 1 for player 2.
    for (int i = 0; i < PlayerKeyCount; ++i)
        tables_.PlayerKeys[static_cast<size_t>(player_ - 1)][static_cast<size_t>(i)].code = Capture().Code(i);
}

GameKeys::GameKeys(ToolWindowHost& host, KeyTables& tables, ConfigFile& config, KeyDialogSeams seams)
    : KeyDialog(host, ToolWindowId::GameKeys, tables, config, settings::GameKeys, HotKeyCount, std::move(seams))
{
    // The captions are in box order, and box i's code goes to GameKeyCodes[i].
    static const char* const captions[HotKeyCount] = {
        "Volume Up", "Volume Down", "Frame Skip Rate Up", "Frame Skip Rate Down", "Auto Speed Up", "Reset"};
    for (int i = 0; i < HotKeyCount; ++i) {
        // Rows start at 240 twips and stand 360 twips apart; for example, row 2 is at 960.
        const int top = 240 + 360 * i;
        QLabel* label = AddLabel(this, "GameKeyLabel", QString::fromLatin1(captions[i]), {240, top}, dimGreen);
        // AddLabel gives every label a shared name; it is replaced here with an indexed one so
        // each label can be told apart.
        label->setObjectName(QStringLiteral("GameKeyLabel%1").arg(i));
        AddBox(i, {2040, top}, {1215, 285}, dimGreen + QStringLiteral(" background: black;"), Qt::AlignLeft);
    }
    auto* separator = new QWidget(this);
    separator->setObjectName("SeperatorLine");
    separator->setStyleSheet(QStringLiteral("background: rgb(0, 192, 0);"));
    // A thin vertical bar at x 1920 twips, between the captions at 240 and the boxes at 2040.
    separator->setGeometry(FromTwips({1920, 240}, {15, 2160}));
    AddOk({960, 2040});
    Fill();
}

void GameKeys::StoreCodes()
{
    for (int i = 0; i < HotKeyCount; ++i)
        tables_.GameKeyCodes[static_cast<size_t>(i)] = Capture().Code(i);
}

} // namespace quilo

// Every text of every window, in the design's face, fits the box it is drawn
// in and stays clear of its neighbours.
#include "core/ConfigFile.h"
#include "harness/Harness.h"
#include "harness/MenuDriver.h"
#include "logic/RomFixtures.h"
#include "platform/Fonts.h"
#include "rom/RomFile.h"
#include "toolwin/ToolWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace quilo;
using quilo::test::Harness;

namespace {

// Where a text is drawn in its control: the room the control leaves it, in
// the control's coordinates, and how it is aligned there.
struct TextPlace {
    // Holds the text as drawn, one entry per line: labels are split at line breaks, while buttons
    // give a single line.
    QStringList lines;
    // The rectangle left for the text inside the control, in the control's coordinates.
    QRect room;
    Qt::Alignment align;
    // Set only for word-wrapping labels; buttons always leave it false.
    bool wraps = false;
};

// Returns nothing for controls that draw no text: an empty label, a label showing a pixmap, a
// button without text, or anything that is neither a label nor a button. A label's room is its
// contents rect inset by its margin on every side, so a margin of 2 on a 100x20 contents rect
// leaves 96x16 at (2,2). Check boxes and radio buttons use their own contents sub-element and are
// left-aligned; every other button uses the centred push-button contents.
std::optional<TextPlace> PlaceOf(QWidget* c)
{
    if (auto* label = qobject_cast<QLabel*>(c)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        const int m = label->margin();
        return TextPlace{label->text().split(QLatin1Char('\n')), label->contentsRect().adjusted(m, m, -m, -m),
                         label->alignment(), label->wordWrap()};
    }
    auto* button = qobject_cast<QAbstractButton*>(c);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton opt;
    // initFrom copies the button's state, font and direction, so the style returns the rectangle
    // the button is really drawn in.
    opt.initFrom(button);
    opt.text = button->text();
    QStyle::SubElement part = QStyle::SE_PushButtonContents;
    Qt::Alignment align = Qt::AlignCenter;
    if (qobject_cast<QCheckBox*>(c)) {
        part = QStyle::SE_CheckBoxContents;
        align = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<QRadioButton*>(c)) {
        part = QStyle::SE_RadioButtonContents;
        align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Ampersands are removed so that mnemonic markers are not measured as glyphs.
    return TextPlace{
        {QString(button->text()).remove(QLatin1Char('&'))}, button->style()->subElementRect(part, &opt, button), align};
}

// The rectangle the text's lines cover, in the control's coordinates: their
// advances, or with ink only the pixels a single line sets.
QRect Inked(const TextPlace& place, const QFontMetrics& metrics, bool ink = false)
{
    int width = 0;
    for (const QString& line : place.lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Unwrapped, the block is as wide as its longest line and one font height tall per line, so
    // two lines at height 13 give 26 px.
    QRect text(0, 0, width, metrics.height() * int(place.lines.size()));
    // For a wrapping label the font metrics lay the words out inside the room, which gives the
    // wrapped width and the real number of lines.
    if (place.wraps)
        text =
            metrics.boundingRect(place.room, int(place.align) | Qt::TextWordWrap, place.lines.join(QLatin1Char('\n')));
    // Aligning the block within the room places it where the control draws it; a block larger than
    // the room hangs out of it.
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, place.align, text.size(), place.room);
    // Only with ink, and only for one unwrapped line, the box shrinks to the pixels actually set:
    // a positive left bearing moves the left edge in, and the width never grows past the
    // advance-based box.
    if (ink && place.lines.size() == 1 && !place.wraps) {
        const QRect tight = metrics.tightBoundingRect(place.lines.front());
        placed.setLeft(placed.left() + std::max(0, tight.left()));
        placed.setWidth(std::min(placed.width(), tight.width()));
    }
    return placed;
}

// Compares the family the control's font resolves to against the design face's family; controls
// drawn in any other face are skipped by every check.
bool InDesignFace(const QWidget* c) { return QFontInfo(c->font()).family() == MsSansSerif().family(); }

// Where a neighbour shows: a text where its glyphs are, anything else its box.
QRect Shown(QWidget* s)
{
    // Only a label in the design face is judged by its glyphs, so text may overlap the empty part
    // of a label's box. Its ink rect is moved into parent coordinates and clipped to the label,
    // the same way the checked control's own glyphs are measured.
    if (qobject_cast<QLabel*>(s) && InDesignFace(s))
        if (const std::optional<TextPlace> place = PlaceOf(s))
            return Inked(*place, QFontMetrics(s->font()), true).translated(s->pos()).intersected(s->geometry());
    return s->geometry();
}

// What does not fit in one window, as "window/control "text": why" lines.
std::vector<std::string> Misfits(QWidget* window)
{
    std::vector<std::string> found;
    // Every descendant is visited, not just the direct children, so texts inside nested frames are
    // checked too.
    for (QWidget* c : window->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so controls count even while the window
        // itself is not shown.
        if (!c->isVisibleTo(window) || !InDesignFace(c))
            continue;
        const std::optional<TextPlace> place = PlaceOf(c);
        if (!place)
            continue;
        const QFontMetrics metrics(c->font());
        // Unnamed controls are reported by their first line of text.
        const QString name = c->objectName().isEmpty() ? place->lines.front() : c->objectName();
        const std::string who = window->objectName().toStdString() + "/" + name.toStdString() + " \"" +
            place->lines.join(QLatin1Char(' ')).toStdString() + "\"";
        const QRect inked = Inked(*place, metrics);
        int widest = inked.width();
        // A wrapped label is judged by its longest word, since the layout can break anywhere else,
        // and by whether its lines overflow the room's height.
        if (place->wraps) {
            // A wrapped text fits when its longest word does and its lines do.
            widest = 0;
            // The lines are rejoined and split on spaces, so each measured word is a run
            // containing no spaces.
            for (const QString& word : place->lines.join(QLatin1Char(' ')).split(QLatin1Char(' ')))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            if (inked.height() > place->room.height())
                found.push_back(who + ": " + std::to_string(inked.height()) + " px of lines in " +
                                std::to_string(place->room.height()));
        }
        if (widest > place->room.width()) {
            found.push_back(who + ": " + std::to_string(widest) + " px in " + std::to_string(place->room.width()));
            // A text that is already too wide is reported once; checking its overlap with
            // neighbours would only repeat the report.
            continue;
        }
        // Its glyphs stay clear of every neighbour it does not lie on.
        const QRect drawn = Inked(*place, metrics, true).translated(c->pos()).intersected(c->geometry());
        // Only the control's siblings count as neighbours; widgets in other frames are never
        // compared.
        for (QWidget* s : c->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The loop skips the control itself, hidden siblings, siblings whose box wholly
            // contains the control (a frame or panel it sits on), and overlays that set
            // WA_TransparentForMouseEvents, as the animated pointer does.
            if (s == c || !s->isVisibleTo(window) || s->geometry().contains(c->geometry()) ||
                s->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (drawn.intersects(Shown(s)))
                found.push_back(who + ": runs into " + s->objectName().toStdString());
        }
    }
    return found;
}

// Places where the design itself sets more text than its box holds.
const std::set<std::string> designOverflows = {};

} // namespace

TEST(TextFit, EveryTextOfEveryWindowFitsItsBoxInTheDesignsFace)
{
    // Without the design face every control would resolve to another family and be skipped, so the
    // test stops here.
    ASSERT_TRUE(DesignFaceLoaded()) << "the design's face is missing: install fonts-wine";
    Harness h;
    QuiloWindow& w = h.Start();
    test::Folder files;
    // An empty optional means the ROM opened, so windows that show ROM data have content to
    // measure.
    ASSERT_FALSE(test::OpenRomFile(w.State(), files.Rom("Game.nes", 0x41)).has_value());
    // Player 1's Right and Up boxes show two of the longest key names.
    ASSERT_EQ(w.Config().WriteSetting("Player1", "92,144,37,40,9,13,17,18,0,0,0,0,0,0,0,0,"), WriteResult::Written);

    // Misfits from every window are collected so that one run reports them all.
    std::vector<std::string> misfits;
    // Misfits listed in designOverflows are accepted as part of the design and dropped.
    auto check = [&](QWidget* window) {
        for (const std::string& misfit : Misfits(window))
            if (!designOverflows.count(misfit))
                misfits.push_back(misfit);
    };
    // These parts of the main window are checked without opening anything.
    check(h.Control("TitleBar"));
    check(h.Control("HoldItemsFrame"));

    using W = ToolWindowId;
    const ToolWindowId windows[] = {
        W::DirectoriesForm, W::SoundForm, W::TimingForm, W::InGameStats,  W::PatternForm,    W::PaletteForm,
        W::WaveForm,        W::AboutForm, W::InfoForm,   W::ModemLanForm, W::MessageForm,    W::OpenFile,
        W::RomInformation,  W::RomPatch,  W::GuiOptions, W::SaveSlots,    W::PlayerControls, W::GameKeys};
    // After each command runs, every listed window that is now visible is checked and unloaded.
    const Command commands[] = {Command::Directories,     Command::Sound,         Command::Timing,
                                Command::ChangeGameStats, Command::PatternTables, Command::Palette,
                                Command::WaveOutput,      Command::About,         Command::Information,
                                Command::ModemLan,        Command::Messages,      Command::LoadRom,
                                Command::RomInformation,  Command::RomPatch,      Command::GuiOptions,
                                Command::SaveSlots,       Command::Player1,       Command::GameKeys};
    std::set<ToolWindowId> seen;
    for (Command command : commands) {
        w.Commands().Run(command);
        // Twenty ticks let the opened window finish showing before it is measured.
        h.Advance(20);
        for (ToolWindowId id : windows) {
            ToolWindow* window = w.ToolWindows().Find(id);
            if (!window || !window->isVisible())
                continue;
            seen.insert(id);
            check(window);
            // Unloading and then advancing one tick closes the window, so the next command starts
            // with none of them open.
            w.ToolWindows().Unload(id);
            h.Advance(1);
        }
    }
    // Each of the 18 listed windows must have been shown by some command; a window that never
    // appeared would go unchecked, so the count must match.
    EXPECT_EQ(seen.size(), std::size(windows)) << "every window was looked at";
    for (const std::string& misfit : misfits)
        ADD_FAILURE() << misfit;
}

TEST(TextFit, TheFaceDrawsItsStrikesAndAMissingFileLeavesTheCommonFaceWithOneLineSayingSo)
{
    ASSERT_TRUE(LoadDesignFace());
    EXPECT_EQ(QFontInfo(MsSansSerif()).family(), QStringLiteral("MS Sans Serif"));
    // These are the fixed pixel heights of the face's two strikes: 13 for the normal size and 16
    // for the large one.
    EXPECT_EQ(QFontMetrics(MsSansSerif()).height(), 13);
    EXPECT_EQ(QFontMetrics(MsSansSerifLarge()).height(), 16) << "the 16-pixel strike";
    EXPECT_EQ(QFontMetrics(MsSansSerif()).horizontalAdvance(QStringLiteral("Emulation")), 46);
    // Bold adds one pixel per letter, and "Emulation" has 9 letters, so 46 becomes 55.
    EXPECT_EQ(QFontMetrics(MsSansSerif(true)).horizontalAdvance(QStringLiteral("Emulation")), 46 + 9)
        << "overstruck bold: a pixel more per letter";
    EXPECT_EQ(Narrow(MsSansSerif()).stretch(), MsSansSerif().stretch()) << "no condensed cut of a bitmap face";

    // Stderr is captured so the missing-file message can be checked: exactly one newline means one
    // line, and that line must name the package to install.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadDesignFace(QStringLiteral("/nonexistent/ms_sans_serif.ttf")));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("fonts-wine"), std::string::npos) << said;
    // Once the load has failed, the face resolves to the common fallback, which does have a
    // semi-condensed cut for Narrow.
    EXPECT_EQ(QFontInfo(MsSansSerif()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Narrow(MsSansSerif()).stretch(), int(QFont::SemiCondensed));

    // The design face is loaded again so that later tests see it.
    ASSERT_TRUE(LoadDesignFace());
    EXPECT_EQ(QFontInfo(MsSansSerif()).family(), QStringLiteral("MS Sans Serif"));
}

// On a picture of ratio 2 (a scaled screen's), the design's face draws its
// 96-dpi text magnified, bold and italic too; the fallback face, an outline
// face, is drawn at twice its size instead.
TEST(TextFit, AtRatioTwoTheFaceIsIts96DpiTextMagnifiedAndTheFallbackIsDrawnLarger)
{
    // The box is 80x16 logical pixels, so at ratio 2 the image is 160x32 physical pixels.
    const QRect box(0, 0, 80, 16);
    auto draw = [&](qreal ratio, const QFont& font) {
        QImage picture(box.size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        QPainter p(&picture);
        p.setFont(font);
        p.setPen(Qt::green);
        DrawFaceText(p, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("Load Rom"));
        return picture;
    };
    auto inkHeight = [](const QImage& picture) {
        // Finds the first and last rows holding any non-black pixel; their distance plus one is
        // the ink height.
        int top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(0, 0, 0)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    auto magnified = [](const QImage& one) {
        // Nearest-neighbour doubling copies each pixel into a 2x2 block, and the ratio is set to
        // match the image that draw(2) returns.
        QImage big = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        big.setDevicePixelRatio(2);
        return big;
    };
    ASSERT_TRUE(LoadDesignFace());
    // Regular, bold and italic must each match pixel for pixel.
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
        QFont font = MsSansSerif(bold);
        font.setItalic(italic);
        EXPECT_EQ(draw(2, font), magnified(draw(1, font))) << "bold " << bold << ", italic " << italic;
    }

    testing::internal::CaptureStderr();
    // With the file missing, MsSansSerif gives the fallback face; the stderr line this produces is
    // captured and discarded.
    ASSERT_FALSE(LoadDesignFace(QStringLiteral("/nonexistent/ms_sans_serif.ttf")));
    testing::internal::GetCapturedStderr();
    const QImage one = draw(1, MsSansSerif()), two = draw(2, MsSansSerif());
    // The face is reloaded before the expectations so that a failure below still leaves the design
    // face for later tests.
    ASSERT_TRUE(LoadDesignFace());
    // A 2 px tolerance lets the two sizes round differently.
    EXPECT_NEAR(inkHeight(two), 2 * inkHeight(one), 2) << "the fallback face at twice its pixel size";
    EXPECT_NE(two, magnified(one)) << "drawn from its outlines, not magnified";
}

// Run with the screen scaled by 2 by its own test entry.
TEST(TextFit, OnAScaledScreenTheWindowIsThe96DpiWindowMagnifiedTextsIncluded)
{
    // This test only applies under a scale factor, so at ratio 1 it skips. It fails instead if
    // QT_SCALE_FACTOR was set, because that means the requested scale was not applied.
    const qreal ratio = qApp->devicePixelRatio();
    if (ratio == 1.0) {
        ASSERT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) << "a scale was asked for and not given";
        GTEST_SKIP() << "the screen is not scaled";
    }
    ASSERT_TRUE(DesignFaceLoaded());
    Harness h;
    QuiloWindow& w = h.Start();
    // An open tool window plus the open File menu panel put both kinds of overlay into the
    // picture.
    w.Commands().Run(Command::LoadRom);
    h.Advance(20);
    test::MenuDriver(h).HoverCaption(MenuBar::File);
    h.Advance(20);
    ASSERT_TRUE(w.ToolWindows().Find(ToolWindowId::OpenFile));
    ASSERT_TRUE(w.Menus().Get(MenuBar::File).isVisible());

    // The window as drawn at 96 dpi: without the magnifiers, at a ratio of 1.
    std::vector<QGraphicsEffect*> magnifiers;
    // Enabled graphics effects are collected and switched off so that render() draws the plain
    // window; only those same effects are switched back on afterwards.
    for (QWidget* c : w.findChildren<QWidget*>())
        if (QGraphicsEffect* effect = c->graphicsEffect(); effect && effect->isEnabled())
            magnifiers.push_back(effect);
    for (QGraphicsEffect* effect : magnifiers)
        effect->setEnabled(false);
    QImage one(w.size(), QImage::Format_RGB32);
    w.render(&one);
    for (QGraphicsEffect* effect : magnifiers)
        effect->setEnabled(true);
    // PixelScale turns the ratio into the whole-number factor n, and the expected picture is the
    // 96-dpi render with each pixel copied into an n x n block.
    const int n = PixelScale(ratio);
    const QImage expected = one.scaled(one.size() * n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage scaled = h.Grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(scaled.size(), expected.size());
    // Pictures shown in labels (the close images, the resize grip) are drawn
    // as Qt draws pictures.
    QRegion pictures;
    // Each visible label that shows a pixmap is mapped into window coordinates and scaled by n,
    // and those areas are left out of the comparison.
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->isVisible() && !label->pixmap().isNull())
            pictures += QRect(label->mapTo(&w, QPoint(0, 0)) * n, label->size() * n);
    // The rectangle grows to the bounding box of all mismatched pixels, so the failure message
    // says where, and over how large an area, the pictures differ.
    QRect differs;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            if (scaled.pixel(x, y) != expected.pixel(x, y) && !pictures.contains(QPoint(x, y)))
                differs |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differs.isNull()) << "differs in " << differs.x() << "," << differs.y() << " " << differs.width() << "x"
                                  << differs.height();
}

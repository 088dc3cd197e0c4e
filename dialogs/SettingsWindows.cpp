/*
 * Builds the Sound, Timing and Change Game Stats windows, laid out in twips through TwipsRect and
 * FromTwips. The sound window's scroll bar and the shared volume follow each other both ways, with
 * a signal blocker on the way back; each stats box is corrected after every change by
 * FilterStatsText, keeping its own last valid text.
 */
#include "dialogs/SettingsWindows.h"

#include "core/SharedState.h"
#include "dialogs/StatsFilter.h"
#include "dialogs/Widgets.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

namespace quilo {

using ui::TwipsRect;

namespace {
constexpr std::uint32_t Green = Rgb(0, 192, 0);

// A green check box in the shared dialog font, widened 8 pixels past the given rectangle.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setFont(MsSansSerif());
    box->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(0, 192, 0); }"));
    box->setGeometry(at.adjusted(0, 0, 8, 0)); // to the border: the captions need it in this font
    return box;
}
} // namespace

SoundForm::SoundForm(ToolWindowHost& host, SharedState& state)
    : ToolWindow(host, ToolWindowId::SoundForm), state_(state)
{
    ui::Label(this, "MegaHertzLabel", QStringLiteral("Sampler Rate"), {16, 16}, Green);
    auto* rates = new QListWidget(this);
    rates->setObjectName("MegaHertzSound");
    rates->setFont(MsSansSerif());
    rates->setStyleSheet(QStringLiteral("QListWidget { background: black; color: rgb(0, 192, 0); "
                                        "border: 1px solid rgb(0, 128, 0); }"));
    // Sample rates in hertz; nothing reads the selection.
    rates->addItems({"8000", "11025", "16000", "22050", "32000", "44100", "48000"});
    rates->setGeometry(TwipsRect(360, 480, 735, 1425));
    CheckBox(this, "StereoSound", QStringLiteral("Stereo Sound"), TwipsRect(1320, 240, 1455, 375));
    CheckBox(this, "ReverseStereo", QStringLiteral("Reverse Stereo"), TwipsRect(1320, 600, 1455, 375));
    CheckBox(this, "SurroundSound", QStringLiteral("Surround Sound"), TwipsRect(1320, 960, 1455, 375));
    volumeLabel_ = ui::Label(this, "VolumeLevelLabel", QStringLiteral("Volume Level = 0"), {80, 88}, Green);
    // Wider than the design's box: this font needs the room for "= 100".
    volumeLabel_->setGeometry(80, 88, 112, 25);
    volume_ = new QScrollBar(Qt::Horizontal, this);
    volume_->setObjectName("VolumeControl");
    volume_->setRange(0, 100);
    volume_->setSingleStep(1);
    // Arrows move the volume by 1, clicks in the trough by 10.
    volume_->setPageStep(10);
    volume_->setGeometry(TwipsRect(1200, 1680, 1575, 255));
    // Set before the connections below, so this initial value is not sent back to SetVolume.
    volume_->setValue(state_.Volume());
    ShowVolume(state_.Volume());
    // valueChanged covers clicks, keys and the thumb's drag alike.
    connect(volume_, &QScrollBar::valueChanged, this, [this](int value) {
        state_.SetVolume(value);
        ShowVolume(value);
    });
    // The hot keys may change the volume while the window is loaded.
    connect(&state_, &SharedState::VolumeChanged, this, [this](int value) {
        // Blocks valueChanged so a volume that came from the shared state is not written back to
        // it.
        const QSignalBlocker block(volume_);
        volume_->setValue(value);
        ShowVolume(value);
    });
}

void SoundForm::ShowVolume(int value) { volumeLabel_->setText(QStringLiteral("Volume Level = %1").arg(value)); }

TimingForm::TimingForm(ToolWindowHost& host) : ToolWindow(host, ToolWindowId::TimingForm)
{
    static const char* const labels[] = {"HBlank Cycles", "Frame Lines", "VBlank Lines", "Virtual Fps"};
    for (int i = 0; i < 4; ++i) {
        // Rows at 360, 720, 1080 and 1440 twips; each label sits 3 pixels lower to line up with
        // its box's text.
        const int top = 360 * (i + 1);
        ui::Label(this, "TextBoxLabel", QString::fromLatin1(labels[i]), {ui::FromTwips(360), ui::FromTwips(top) + 3},
                  Green);
        ui::TextBox(this, "TextValue", QStringLiteral("0"), TwipsRect(1440, top, 615, 285));
    }
}

InGameStats::InGameStats(ToolWindowHost& host) : ToolWindow(host, ToolWindowId::InGameStats)
{
    ui::Label(this, "ExampleLabel", QStringLiteral("This is an example as if running super mario brothers 3"), {16, 16},
              Green);
    static const char* const labels[] = {"Money $", "Lives", "Points", "Time (sec)"};
    static const char* const names[] = {"ValueBox0", "ValueBox1", "ValueBox2", "ValueBox3"};
    for (int i = 0; i < 4; ++i) {
        const QRect at = TwipsRect(1200, 600 + 360 * i, 1215, 285);
        QLabel* label = ui::Label(this, "Label", QString::fromLatin1(labels[i]), {}, Green);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption is right-aligned in 90 pixels ending 6 pixels left of its box.
        label->setGeometry(at.left() - 96, at.top(), 90, at.height());
        boxes_[i] = ui::TextBox(this, names[i], QStringLiteral("0"), at);
        // Matches the box's first text, so the first rejected key puts back 0.
        lastValid_[i] = QStringLiteral("0");
        // textChanged also fires on setText, which is why Filter blocks the box's signals when it
        // rewrites the text.
        connect(boxes_[i], &QLineEdit::textChanged, this, [this, i] { Filter(i); });
    }
    ui::Button(this, "UpdateButton", QStringLiteral("Update"), TwipsRect(2093, 2040, 1695, 375));
}

void InGameStats::Filter(int box)
{
    QLineEdit* edit = boxes_[box];
    const StatsFilterResult r = FilterStatsText(edit->text(), edit->cursorPosition(), lastValid_[box]);
    if (r.beep)
        QApplication::beep();
    // Only a changed text is written back; setText also clears the box's undo history.
    if (r.text != edit->text()) {
        const QSignalBlocker block(edit);
        edit->setText(r.text);
    }
    edit->setCursorPosition(r.caret);
    // An emptied box is stored as 0 here, the same text the filter put in it.
    lastValid_[box] = r.text;
}

} // namespace quilo

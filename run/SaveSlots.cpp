/*
 * Builds the slot dialog at fixed twip positions and keeps its two boxes valid as the user types.
 * The number box is rewritten through SlotNumberText. The name box rolls back to its last good
 * text when a forbidden character appears. The dialog opens on the current slot label. OK turns
 * the checked box into a "(n)" or "[name]" label, passes it to ChooseSlot and unloads the window.
 * The changing_ flag keeps a box's own rewrite from being checked a second time.
 */
#include "run/SaveSlots.h"

#include "core/RunHost.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "run/SaveStates.h"
#include "toolwin/ToolWindowHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quilo {

namespace {
// Each twip value is converted and rounded on its own, so an edge may land one pixel off the sum
// of the rounded parts.
QRect FromTwips(int x, int y, int w, int h)
{
    return QRect(qRound(TwipsToPixels(x)), qRound(TwipsToPixels(y)), qRound(TwipsToPixels(w)),
                 qRound(TwipsToPixels(h)));
}

const QString greenOnBlack = QStringLiteral("color: rgb(0, 192, 0); background: black;");
} // namespace

SaveSlots::SaveSlots(ToolWindowHost& host, SharedState& state, RunHost& run, MessagePoster& poster)
    : ToolWindow(host, ToolWindowId::SaveSlots), state_(state), run_(run), poster_(poster)
{
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setGeometry(FromTwips(240, 240, 1455, 1455));
    picture->setStyleSheet(QStringLiteral("background: black; border: 1px solid rgb(128, 128, 128);"));
    auto* preview = new QLabel(QStringLiteral("No Save State or Picture Preview"), picture);
    preview->setObjectName("Label1");
    preview->setGeometry(picture->rect());
    preview->setFont(MsSansSerifLarge());
    preview->setStyleSheet(greenOnBlack + QStringLiteral(" border: none;"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setWordWrap(true);

    const QString radioStyle = QStringLiteral("color: rgb(0, 192, 0);");
    numberSave_ = new QRadioButton(QStringLiteral("Numeral"), this);
    numberSave_->setObjectName("NumberSave");
    // As wide as the window allows: the indicator takes room the captions need.
    numberSave_->setGeometry(FromTwips(1680, 240, 1335, 255));
    customSave_ = new QRadioButton(QStringLiteral("Custom"), this);
    customSave_->setObjectName("CustomSave");
    customSave_->setGeometry(FromTwips(1680, 480, 1335, 255));
    for (QRadioButton* option : {numberSave_, customSave_}) {
        option->setFont(MsSansSerif(false));
        option->setStyleSheet(radioStyle);
    }
    numberSave_->setChecked(true);
    connect(numberSave_, &QRadioButton::clicked, this, [this] { UseCustom(false); });
    connect(customSave_, &QRadioButton::clicked, this, [this] { UseCustom(true); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OkButton");
    ok->setGeometry(FromTwips(1680, 840, 1335, 375));
    connect(ok, &QPushButton::clicked, this, &SaveSlots::Ok);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("CancelButton");
    cancel->setGeometry(FromTwips(1680, 1200, 1335, 375));
    connect(cancel, &QPushButton::clicked, this, &ToolWindow::Unload);
    for (QPushButton* button : {ok, cancel})
        button->setFont(MsSansSerif(false));

    number_ = new QLineEdit(QStringLiteral("1"), this);
    number_->setObjectName("SaveStateNumber");
    // Two characters cap the number at 99, or a single digit with its trailing point.
    number_->setMaxLength(2);
    number_->setGeometry(FromTwips(240, 1680, 375, 285));
    name_ = new QLineEdit(QStringLiteral("Custom Name"), this);
    name_->setObjectName("CustomSaveName");
    name_->setGeometry(FromTwips(600, 1680, 2415, 285));
    name_->setEnabled(false);
    for (QLineEdit* box : {number_, name_})
        box->setFont(MsSansSerif(false));
    connect(number_, &QLineEdit::textChanged, this, &SaveSlots::NumberChanged);
    connect(name_, &QLineEdit::textChanged, this, &SaveSlots::NameChanged);

    // Any label not starting with "(" is taken as named, and its first and last characters are
    // stripped, so "[Boss]" puts "Boss" in the name box.
    const QString& label = state_.CurrentSlotLabel();
    if (!label.startsWith(QLatin1Char('('))) {
        name_->setText(label.mid(1, label.size() - 2));
        customSave_->setChecked(true);
        UseCustom(true);
    } else {
        // Goes through SlotNumberText, so a label "(07)" shows "7".
        number_->setText(SlotNumberText(label.mid(1, label.size() - 2), numberLastGood_));
    }
    host_.StayInside(this);
    // The window is built hidden; the host shows it.
    hide();
}

void SaveSlots::UseCustom(bool custom)
{
    number_->setEnabled(!custom);
    name_->setEnabled(custom);
}

void SaveSlots::NumberChanged()
{
    // setText emits textChanged again, so the rewrite must not be checked a second time.
    if (changing_)
        return;
    const QString text = number_->text();
    // An empty box is left as it is so the user can clear it. The last good text stays as it was,
    // and OK refuses the empty box.
    if (text.isEmpty())
        return;
    // "12" stands as typed, while "1a" falls back to the last good text, for example "1".
    const QString standing = SlotNumberText(text, numberLastGood_);
    if (standing != text) {
        changing_ = true;
        number_->setText(standing);
        changing_ = false;
    }
    numberLastGood_ = standing;
}

void SaveSlots::NameChanged()
{
    if (changing_)
        return;
    // A forbidden character brings back the whole last good name, which is empty until the first
    // good edit.
    if (SlotNameForbidden(name_->text())) {
        poster_.SetMessage(SlotNameForbiddenMessage);
        changing_ = true;
        name_->setText(nameLastGood_);
        changing_ = false;
    }
    nameLastGood_ = name_->text();
}

void SaveSlots::Ok()
{
    QString label;
    if (numberSave_->isChecked()) {
        // Surrounding spaces are dropped; " 7" gives the label "(7)".
        const QString number = number_->text().trimmed();
        if (number.isEmpty()) {
            poster_.SetMessage(QStringLiteral("You must put in a number."));
            return;
        }
        label = QLatin1Char('(') + number + QLatin1Char(')');
    } else {
        const QString name = name_->text().trimmed();
        if (name_->text().isEmpty()) {
            poster_.SetMessage(QStringLiteral("You must put in a name."));
            return;
        }
        label = QLatin1Char('[') + name + QLatin1Char(']');
    }
    // Chosen from the dialog, so the menu caption reads "Save Slot (7)".
    ChooseSlot(state_, run_, label, SlotChosenBy::Dialog);
    Unload();
}

} // namespace quilo

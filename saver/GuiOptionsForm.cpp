/*
 * Builds the GUI options dialog at fixed pixel positions and moves a GuiOptions between it,
 * Quilo.ini and the savers. The constructor lays out the controls, then LoadStored fills them from
 * the stored line. Chosen reads the controls back, and Ok writes that line, hands it to
 * Savers::ApplyChoice and passes the mouse flag to the pointer switch. The scroll bars drive
 * Preview, which recolours the swatch and the savers' mask at once. CloseClicked therefore has to
 * put the stored colour back through SetScrolls before it unloads.
 */
#include "saver/GuiOptionsForm.h"

#include "core/ConfigFile.h"
#include "core/SharedState.h"
#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "platform/Fonts.h"
#include "saver/SaverView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>
#include <type_traits>

namespace quilo {

namespace {
const QString green = QStringLiteral("color: rgb(0, 192, 0); background: black;");

// A comma would add a field to the stored line; CR and LF would split it.
class FieldValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Returning Invalid makes the line edit refuse the whole change, so a pasted text holding a
    // comma is not taken at all.
    State validate(QString& input, int&) const override
    {
        for (QChar c : input)
            if (!AllowedInField(c.unicode()))
                return Invalid;
        return Acceptable;
    }
};

// Creates a T from its text and parent, so the parent owns it, then gives it the name, position,
// font and green style that every control here shares.
template <typename T> T* Make(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* w = new T(text, parent);
    w->setObjectName(name);
    w->setGeometry(at);
    w->setFont(MsSansSerif(false));
    // Check boxes and option buttons keep the style's own box and circle, as
    // the Sound window's do: a background rule would draw them black on black.
    if constexpr (std::is_same_v<T, QCheckBox> || std::is_same_v<T, QRadioButton>)
        w->setStyleSheet(
            QStringLiteral("%1 { color: rgb(0, 192, 0); }").arg(QLatin1String(T::staticMetaObject.className())));
    else
        w->setStyleSheet(green);
    return w;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, QRect at)
{
    auto* box = Make<QLineEdit>(parent, name, QString(), at);
    // The validator is a child of the box and goes away with it.
    box->setValidator(new FieldValidator(box));
    // This replaces the style Make set, adding a green border.
    box->setStyleSheet(QStringLiteral("color: rgb(0, 192, 0); background: black; border: 1px solid rgb(0, 192, 0);"));
    return box;
}
} // namespace

GuiOptionsForm::GuiOptionsForm(ToolWindowHost& host, SharedState& state, ConfigFile& config, Savers& savers,
                               PointerSwitch pointer)
    : ToolWindow(host, ToolWindowId::GuiOptions), state_(state), config_(config), savers_(savers),
      pointer_(std::move(pointer))
{
    // The group keeps the four option buttons exclusive. Button i stands for kind digit i and for
    // the SaverKind value i, and LoadStored and Chosen depend on that order.
    auto* group = new QButtonGroup(this);
    const struct {
        const char* name;
        const char* text;
        QRect at;
    } kinds[4] = {
        {"UseNone", "None", {16, 16, 49, 17}},
        {"ChickenSaver", "Chicken Saver", {16, 40, 97, 17}},
        {"PuzzleSaver", "Puzzle Saver", {16, 64, 89, 17}},
        {"MaskColor", "Use Mask Color", {16, 88, 97, 17}},
    };
    for (int i = 0; i < 4; ++i) {
        kinds_[i] = Make<QRadioButton>(this, kinds[i].name, QString::fromLatin1(kinds[i].text), kinds[i].at);
        group->addButton(kinds_[i], i);
    }
    // None is the default until LoadStored checks the stored kind.
    kinds_[0]->setChecked(true);

    auto* line = new QWidget(this);
    line->setObjectName("TypeSeperator");
    line->setGeometry(120, 16, 1, 80);
    line->setStyleSheet(QStringLiteral("background: rgb(0, 192, 0);"));

    mouseState_ = Make<QCheckBox>(this, "TheMouseState", QStringLiteral("Quilo Mouse On"), {128, 16, 105, 17});
    chickens_ = MakeBox(this, "NumberOfChickens", {128, 40, 25, 19});
    // LoadStored overwrites this with the stored count text.
    chickens_->setText(QStringLiteral("1"));
    backwards_ = Make<QCheckBox>(this, "BackwardsChickens", QStringLiteral("Backwards Chickens"), {160, 40, 121, 17});
    pieces1_ = MakeBox(this, "PuzzlePieceNumber1", {128, 64, 25, 19});
    Make<QLabel>(this, "ByLabel", QStringLiteral("X"), {160, 68, 25, 17});
    pieces2_ = MakeBox(this, "PuzzlePieceNumber2", {176, 64, 33, 19});
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName("OKButton");
    ok_->setGeometry(232, 64, 89, 41);
    ok_->setFont(MsSansSerif(false));
    connect(ok_, &QPushButton::clicked, this, &GuiOptionsForm::Ok);

    swatch_ = new QLabel(QStringLiteral("Mask Color"), this);
    swatch_->setObjectName("GuiColorLabel");
    swatch_->setGeometry(165, 96, 55, 13);
    swatch_->setFont(MsSansSerif(false));
    swatch_->setAutoFillBackground(true);

    const struct {
        const char* text;
        std::uint32_t bgr;
    } colours[3] = {{"Red", 0x000000FF}, {"Grn", 0x0000FF00}, {"Blue", 0x00FF8080}};
    for (int i = 0; i < 3; ++i) {
        const int y = 112 + 16 * i;
        auto* label = new QLabel(QString::fromLatin1(colours[i].text), this);
        label->setObjectName(QStringLiteral("ColorLabel%1").arg(i));
        label->setGeometry(16, y, 25, 17);
        label->setFont(MsSansSerif(false));
        label->setStyleSheet(QStringLiteral("color: black; background: %1;").arg(ColorFromBgr(colours[i].bgr).name()));
        auto* scroll = new QScrollBar(Qt::Horizontal, this);
        scroll->setObjectName(QStringLiteral("ColorScroll%1").arg(i));
        scroll->setGeometry(40, y, 329, 17);
        scroll->setRange(0, 255);
        scroll->setSingleStep(1);
        scroll->setPageStep(20);
        scroll->setValue(128);
        // Every value change, whether from dragging or from SetScrolls, previews at once, so the
        // savers' mask colour follows the bars before OK is pressed.
        connect(scroll, &QScrollBar::valueChanged, this, &GuiOptionsForm::Preview);
        scrolls_[i] = scroll;
    }
    // The bars got their value 128 before valueChanged was connected, so this call is what first
    // shows that grey and sends it to the savers.
    Preview();
    LoadStored();
}

void GuiOptionsForm::LoadStored()
{
    const GuiOptions o = settings::GuiOptions.Read(config_);
    mouseState_->setChecked(o.mouseOn);
    state_.SetCustomCursorOn(o.mouseOn);
    // Kind() maps any stray digit to None, so the index is always one of the four buttons.
    kinds_[static_cast<int>(o.Kind())]->setChecked(true);
    chickens_->setText(QString::fromStdString(o.chickenCount));
    backwards_->setChecked(o.backwards);
    pieces1_->setText(QString::fromStdString(o.puzzle1));
    pieces2_->setText(QString::fromStdString(o.puzzle2));
    SetScrolls(o);
}

void GuiOptionsForm::SetScrolls(const GuiOptions& o)
{
    scrolls_[0]->setValue(o.red);
    scrolls_[1]->setValue(o.green);
    scrolls_[2]->setValue(o.blue);
    // setValue emits valueChanged only when the value changes, so Preview is called here so the
    // swatch and savers get the colour even when the bars already held these values.
    Preview();
}

void GuiOptionsForm::Preview()
{
    const std::uint32_t bgr = Rgb(scrolls_[0]->value(), scrolls_[1]->value(), scrolls_[2]->value());
    QPalette pal = swatch_->palette();
    pal.setColor(QPalette::Window, ColorFromBgr(bgr));
    pal.setColor(QPalette::WindowText, Qt::black);
    swatch_->setPalette(pal);
    // The mask saver takes the colour as it is dragged, not only after OK.
    savers_.SetMaskColor(bgr);
}

GuiOptions GuiOptionsForm::Chosen() const
{
    GuiOptions o;
    o.mouseOn = mouseState_->isChecked();
    // Chicken, Puzzle and Mask are tested in turn; None, or no button checked, gives 0.
    o.kindDigit = kinds_[1]->isChecked() ? 1 : kinds_[2]->isChecked() ? 2 : kinds_[3]->isChecked() ? 3 : 0;
    o.chickenCount = chickens_->text().trimmed().toStdString();
    o.backwards = backwards_->isChecked();
    o.puzzle1 = pieces1_->text().trimmed().toStdString();
    o.puzzle2 = pieces2_->text().trimmed().toStdString();
    o.red = scrolls_[0]->value();
    o.green = scrolls_[1]->value();
    o.blue = scrolls_[2]->value();
    return o;
}

void GuiOptionsForm::Ok()
{
    const GuiOptions o = Chosen();
    // Over Quilo's own window only, and only while the process lives.
    if (o.mouseOn)
        Cursor::ShowInvisibleArrow();
    else
        Cursor::ShowNormalArrow();
    state_.SetCustomCursorOn(o.mouseOn);
    // The line is stored before the savers apply it, and the form unloads before the pointer
    // switch runs.
    settings::GuiOptions.Write(config_, o);
    savers_.ApplyChoice(o);
    Unload();
    // The pointer follows a timer, so no loop starts here.
    if (pointer_)
        pointer_(o.mouseOn);
}

void GuiOptionsForm::CloseClicked()
{
    // Only the colour is put back, and Preview returns the savers' mask to the stored colour; the
    // other controls keep what was typed.
    SetScrolls(settings::GuiOptions.Read(config_));
    Unload();
}

} // namespace quilo

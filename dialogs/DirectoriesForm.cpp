/*
 * Shows the directories dialog: the program folder in a disabled box, then a row per data folder
 * with a text box and an Original button. OK and Cancel defer to FolderQuestions, which decides
 * whether a question shows, editing resumes or the dialog finishes. Only on Finish are the folders
 * stored in the shared state and the configuration file and the window unloaded.
 */
#include "dialogs/DirectoriesForm.h"

#include "controls/CloseImage.h"
#include "core/ConfigFile.h"
#include "core/FolderSettings.h"
#include "core/SharedState.h"
#include "dialogs/Widgets.h"
#include "platform/Colors.h"

namespace quilo {

namespace {
constexpr std::uint32_t Green = Rgb(0, 192, 0);
// One folder row. Index i ties together the row, boxes_[i] and questions_.Folders()[i], so the
// order here must match FolderQuestions' own names: Roms, Saves, Patches, Multimedia.
struct BoxRow {
    const char* label;
    const char* box;
    const TypedSetting<FolderCodec>& setting;
    std::string FolderSettings::*folder;
};
const BoxRow rows[FolderQuestions::BoxCount] = {
    {"Roms Directory", "RomsDirectory", settings::RomsDir, &FolderSettings::RomsFolder},
    {"Saves Directory", "SavesDirectory", settings::SavesDir, &FolderSettings::SavesFolder},
    {"Patches Directory", "PatchesDirectory", settings::PatchesDir, &FolderSettings::PatchesFolder},
    {"Multimedia Directory", "MultimediaDirectory", settings::MultimediaDir, &FolderSettings::MultimediaFolder},
};
} // namespace

DirectoriesForm::DirectoriesForm(ToolWindowHost& host, SharedState& state, ConfigFile& config,
                                 std::filesystem::path appPath, FolderQuestions::FileSystem fs)
    : ToolWindow(host, ToolWindowId::DirectoriesForm), state_(state), config_(config),
      questions_(appPath, std::move(fs))
{
    ui::Label(this, "DirectotyLabel", QStringLiteral("Main Directory"), {16, 24}, Green);
    QLineEdit* main = ui::TextBox(this, "MainDirectory", QString::fromStdString(appPath.string()), {112, 24, 241, 19});
    main->setEnabled(false);
    for (int i = 0; i < FolderQuestions::BoxCount; ++i) {
        // Rows sit 24 pixels apart from 48 (48, 72, 96, 120), leaving 144 for the OK row.
        const int top = 48 + 24 * i;
        ui::Label(this, "DirectotyLabel", QString::fromLatin1(rows[i].label), {16, top}, Green);
        boxes_[i] = ui::TextBox(this, rows[i].box, QString::fromStdString(state_.Folders().*rows[i].folder),
                                {112, top, 185, 19});
        QPushButton* original = ui::Button(this, "OriginalDir", QStringLiteral("Original"), {304, top, 49, 17});
        // i is captured by value so each Original button resets its own box.
        connect(original, &QPushButton::clicked, this, [this, i] { OriginalClicked(i); });
    }
    QPushButton* ok = ui::Button(this, "OKButton", QStringLiteral("OK"), {16, 144, 33, 17});
    connect(ok, &QPushButton::clicked, this, &DirectoriesForm::OkClicked);
    QPushButton* cancel = ui::Button(this, "CancelButton", QStringLiteral("Cancel"), {48, 144, 49, 17});
    connect(cancel, &QPushButton::clicked, this, &DirectoriesForm::CancelClicked);
    question_ = ui::Label(this, "QuestionLabel", QString(), {96, 144}, Green);
    // A fixed width for the question text, ending at 353 like the main box (112 + 241).
    question_->setGeometry(96, 144, 257, 17);
}

void DirectoriesForm::SetBoxesEnabled(bool on)
{
    for (QLineEdit* box : boxes_)
        box->setEnabled(on);
}

void DirectoriesForm::OkClicked()
{
    // The boxes stay disabled while a question is pending; only an Edit answer enables them again,
    // and Finish unloads the window.
    SetBoxesEnabled(false);
    std::array<std::string, FolderQuestions::BoxCount> texts;
    for (int i = 0; i < FolderQuestions::BoxCount; ++i) {
        // A box left as it was shown keeps its folder's own bytes: a name
        // that is not valid text shows replacement characters, not itself.
        const std::string& folder = state_.Folders().*rows[i].folder;
        const QString text = boxes_[i]->text();
        texts[i] = text == QString::fromStdString(folder) ? folder : text.toStdString();
    }
    const FolderQuestions::Result r = questions_.Ok(texts);
    question_->setText(r.label);
    switch (r.step) {
    case FolderQuestions::Step::Ask:
        return;
    case FolderQuestions::Step::Edit:
        SetBoxesEnabled(true);
        return;
    case FolderQuestions::Step::Finish:
        break;
    }
    for (int i = 0; i < FolderQuestions::BoxCount; ++i) {
        // The shared state takes the folder as FolderQuestions resolved it, while the file keeps
        // the text as entered; a failed write is reported by Write and does not stop the window
        // closing.
        state_.SetFolder(rows[i].folder, questions_.Folders()[i].string());
        rows[i].setting.Write(config_, texts[i]);
    }
    Unload();
}

void DirectoriesForm::CancelClicked()
{
    // With no question pending Cancel closes the window; with one pending it counts as no, so the
    // question is cleared and editing resumes.
    if (questions_.Cancel()) {
        Unload();
        return;
    }
    question_->clear();
    SetBoxesEnabled(true);
}

void DirectoriesForm::OriginalClicked(int box)
{
    // Puts back the folder now held in the shared state, discarding the box's edit.
    boxes_[box]->setText(QString::fromStdString(state_.Folders().*rows[box].folder));
}

} // namespace quilo

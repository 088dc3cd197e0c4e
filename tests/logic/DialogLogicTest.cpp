/*
 * Checks two pieces of dialog logic without any widgets. FolderQuestions, on each OK, first checks
 * all four folder boxes and then asks about one missing folder at a time whether to create it.
 * FilterStatsText reduces typed text to ASCII digits and places the caret. FolderQuestions reaches
 * the disk only through a FileSystem pair of exists and create callbacks, backed here by
 * FakeFolders.
 */
#include "dialogs/FolderQuestions.h"
#include "dialogs/StatsFilter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quilo {
namespace {

namespace fs = std::filesystem;

// A file system of folder names in memory; creation fails below "/ro".
struct FakeFolders {
    // Paths that count as present; a successful create adds to this set, so the next OK sees the
    // folder and moves on.
    std::set<std::string> existing;
    std::vector<std::string> created;
    // Both callbacks capture this, so the FakeFolders must outlive any FolderQuestions given them,
    // as the loop below keeps them.
    FolderQuestions::FileSystem Fs()
    {
        return {[this](const fs::path& p) { return existing.count(p.string()) > 0; },
                [this](const fs::path& p) {
                    // A prefix test: creating any path that starts with "/ro" fails, which drives
                    // the "cannot create" case.
                    if (p.string().rfind("/ro", 0) == 0)
                        return false;
                    created.push_back(p.string());
                    existing.insert(p.string());
                    return true;
                }};
    }
};

TEST(FolderQuestions, EachMissingFolderIsAskedAboutInTurn)
{
    using S = FolderQuestions::Step;
    struct Click {
        bool ok; // false: Cancel
        S step;  // for OK: the step; for Cancel: Edit means the dialog stays
        const char* label;
    };
    struct Case {
        const char* name;
        std::array<std::string, 4> boxes;
        std::vector<Click> clicks;
        std::vector<std::string> created;
    };
    // In "two missing", the first OK asks about "/r1", the second creates it and asks about "/m1",
    // and the third creates that and finishes, so questions follow box order. In "empty box
    // refused unasked", "/r1" is also missing, yet the empty box is refused before any question is
    // asked.
    const Case cases[] = {
        {"all exist", {"/r", "/s", "/p", "/m"}, {{true, S::Finish, ""}}, {}},
        {"one missing",
         {"/r", "/s", "/new/two", "/m"},
         {{true, S::Ask, "Create \"/new/two\"?"}, {true, S::Finish, ""}},
         {"/new/two"}},
        {"two missing",
         {"/r1", "/s", "/p", "/m1"},
         {{true, S::Ask, "Create \"/r1\"?"}, {true, S::Ask, "Create \"/m1\"?"}, {true, S::Finish, ""}},
         {"/r1", "/m1"}},
        {"cancel while asking, then fixed",
         {"/r1", "/s", "/p", "/m"},
         {{true, S::Ask, "Create \"/r1\"?"},
          {false, S::Edit, ""},
          {true, S::Ask, "Create \"/r1\"?"},
          {true, S::Finish, ""}},
         {"/r1"}},
        {"cannot create",
         {"/r", "/ro/x", "/p", "/m"},
         {{true, S::Ask, "Create \"/ro/x\"?"},
          {true, S::Edit, "Could not create \"/ro/x\""},
          {true, S::Ask, "Create \"/ro/x\"?"}},
         {}},
        {"empty box refused unasked", {"/r1", "", "/p", "/m"}, {{true, S::Edit, "The Saves Directory is empty"}}, {}},
        {"CR refused unasked",
         {"/r", "/s", "/p", "/m\rRomsDir=/x"},
         {{true, S::Edit, "The Multimedia Directory is not a usable folder"}},
         {}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same four existing folders, so only boxes that differ from
        // them count as missing.
        FakeFolders folders{{"/r", "/s", "/p", "/m"}, {}};
        FolderQuestions q("/app", folders.Fs());
        for (const Click& click : c.clicks) {
            if (click.ok) {
                const FolderQuestions::Result r = q.Ok(c.boxes);
                EXPECT_EQ(r.step, click.step) << c.name << " " << click.label;
                EXPECT_EQ(r.label.toStdString(), click.label) << c.name;
                EXPECT_EQ(q.Asking(), click.step == S::Ask) << c.name;
            } else {
                // Cancel during a question returns false and leaves the dialog open for editing
                // rather than closing it.
                EXPECT_FALSE(q.Cancel()) << c.name << ": Cancel answers no";
                EXPECT_FALSE(q.Asking());
            }
        }
        EXPECT_EQ(folders.created, c.created) << c.name;
        if (!q.Asking()) {
            // Only checked when a case ends while editing; there, Cancel returns true to close the
            // dialog.
            EXPECT_TRUE(q.Cancel()) << c.name << ": Cancel while editing closes";
        }
    }
}

TEST(StatsFilter, OnlyAsciiDigitsStay)
{
    struct Case {
        const char16_t* typed;
        int caret;
        const char16_t* last;
        const char16_t* text;
        int newCaret;
        bool beep;
    };
    // The expected values fit one rule. Any rejected character restores the previous text, and an
    // emptied box becomes "0" without a beep. The caret drops by the rejected characters before it
    // and stays within the text: "1234xyz" at caret 7 loses 3 to reach 4, then is held to 1, the
    // length of "7".
    const Case cases[] = {
        {u"123", 3, u"12", u"123", 3, false}, {u"12a", 3, u"12", u"12", 2, true},   // letter after: caret at the end
        {u"a12", 1, u"12", u"12", 0, true},                                         // letter before: caret at the start
        {u"", 0, u"5", u"0", 0, false},                                             // emptied: "0"
        {u"1\u0663", 2, u"1", u"1", 1, true},                                       // Arabic-Indic three
        {u"\uFF15", 1, u"0", u"0", 0, true},                                        // full-width five
        {u"-1", 1, u"1", u"1", 0, true},      {u"x", 0, u"0", u"0", 0, true},       // caret never below 0
        {u"9 9", 2, u"99", u"99", 1, true},   {u"1234xyz", 7, u"7", u"7", 1, true}, // pasted: caret within the text
    };
    for (const Case& c : cases) {
        const StatsFilterResult r = FilterStatsText(QString::fromUtf16(c.typed), c.caret, QString::fromUtf16(c.last));
        EXPECT_EQ(r.text, QString::fromUtf16(c.text)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(r.caret, c.newCaret) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(r.beep, c.beep) << QString::fromUtf16(c.typed).toStdString();
    }
}

} // namespace
} // namespace quilo

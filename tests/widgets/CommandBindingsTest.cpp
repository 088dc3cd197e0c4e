/*
 * Starts the full window through the test harness and checks its command wiring: which commands
 * have no handler, that the frame-skip marks follow the frame skip held in SharedState, and that
 * the "TheGameName" label is rebuilt from the ROM's file name and the slot label each time the
 * slot label is set.
 */
#include "harness/Harness.h"

#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

using namespace quilo;
using quilo::test::Harness;

TEST(CommandBindings, EveryCommandHasItsHandlerButThoseThatKnowinglyDoNothing)
{
    Harness h;
    QuiloWindow& w = h.Start();
    std::vector<Command> unbound;
    // Counting starts at 1, so command 0 is never checked; exactly three commands may be left
    // without a handler.
    for (int c = 1; c < CommandCount; ++c)
        if (!w.Commands().Has(Command(c)))
            unbound.push_back(Command(c));
    EXPECT_EQ(unbound, (std::vector<Command>{Command::CustomRes, Command::English, Command::OtherLanguages}));
}

TEST(CommandBindings, FrameSkipMarksAndTheGameNameFollowTheSharedState)
{
    Harness h;
    QuiloWindow& w = h.Start();
    SharedState& state = w.State();
    state.SetFrameSkip(4);
    for (int skip = 0; skip <= 9; ++skip)
        EXPECT_EQ(w.Mark(Offset(Command::AutoFrameSkip, skip)), skip == 4) << skip;

    const QLabel* name = h.Control<QLabel>("TheGameName");
    state.SetRom({QDir::separator() + QStringLiteral("Game.nes"), QByteArray(16, 'N')});
    state.SetCurrentSlotLabel(QStringLiteral("(5)"));
    EXPECT_EQ(name->text(), "Game.nes,(5)");
    w.Commands().Run(Command::ReleaseRom);
    // Releasing the ROM alone does not rebuild the label.
    EXPECT_EQ(name->text(), "Game.nes,(5)") << "a released ROM keeps its name up";
    // Choosing the same slot again shows it with the ROM of the moment.
    state.SetCurrentSlotLabel(QStringLiteral("(5)"));
    EXPECT_EQ(name->text(), ",(5)");
}

#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quilo;
using quilo::test::Harness;

TEST(CommandBindings, EveryCommandHasItsHandlerButThoseThatKnowinglyDoNothing)
{
    Harness h;
    QuiloWindow& w = h.Start();
    std::vector<Command> unbound;
    for (int c = 1; c < CommandCount; ++c)
        if (!w.Commands().Has(Command(c)))
            unbound.push_back(Command(c));
    EXPECT_EQ(unbound, (std::vector<Command>{Command::CustomRes, Command::English, Command::OtherLanguages}));
}

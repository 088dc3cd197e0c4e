// Widget tests run on the offscreen platform inside one QApplication.
#include "harness/Harness.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Every test starts from the same state and leaves it behind, so no test
// sees what another one swapped or pressed.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { quilo::test::Harness::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { quilo::test::Harness::ResetAll(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The design's face, as the program loads it; the test command installs it.
    quilo::LoadDesignFace();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return RUN_ALL_TESTS();
}

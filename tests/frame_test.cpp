/*
 * Runs a two-line script, then checks its exit status and one pixel of the saved screenshot.
 */
#include <gtest/gtest.h>

#include "tests/harness.h"

namespace {

TEST(Frame, DateShownAndPoweroffWhenScriptEnds) {
    test::TempDir dir;
    auto run = test::run_script(dir.path, "date 1996-03-07\nshot menu.png\n");
    EXPECT_EQ(run.status, 2);
    auto pic = test::read_png(dir / "menu.png");
    EXPECT_EQ(pic.at(300, 100), test::olive(4));
}

} // namespace

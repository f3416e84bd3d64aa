// Whole screens against golden pictures. After a deliberate change of a
// screen, make the pictures anew with RAVELO_UPDATE_GOLDEN=1 and look at
// them before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;

void compare_with_golden(const std::string& name, const std::string& script) {
    test::TempDir dir;
    auto run = test::run_script(dir.path, script + "shot shot.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    const fs::path golden = fs::path(RAVELO_SOURCE_DIR) / "tests/golden" / name;
    if (std::getenv("RAVELO_UPDATE_GOLDEN") != nullptr)
        fs::copy_file(dir / "shot.png", golden, fs::copy_options::overwrite_existing);
    auto expected = test::read_png(golden);
    auto shown = test::read_png(dir / "shot.png");
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            differing += !(expected.at(x, y) == shown.at(x, y));
    EXPECT_EQ(differing, 0) << name << ": the shot is in " << (dir / "shot.png")
                            << " only while the test runs";
}

TEST(Golden, MainMenuWithHelpLine) {
    compare_with_golden("main_menu.png", "date 1996-03-07\nmove 320 200\n");
}

TEST(Golden, AboutBox) {
    compare_with_golden("about.png", "date 1996-03-07\nclick 316 320\nmove 420 300\n");
}

} // namespace

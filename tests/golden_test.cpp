// Whole screens against golden pictures. After a deliberate change of a
// screen, make the pictures anew with RAVELO_UPDATE_GOLDEN=1 and look at
// them before committing. A picture that differs is kept in the build
// folder's tests/golden-failures/ with a picture of the differences.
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
    // The differences in red over a dimmed copy of the golden picture.
    test::Picture diff = expected;
    int differing = 0;
    for (std::size_t i = 0; i < diff.pixels.size(); ++i) {
        auto& p = diff.pixels[i];
        if (expected.pixels[i] == shown.pixels[i]) {
            p = {static_cast<std::uint8_t>(p.r / 3), static_cast<std::uint8_t>(p.g / 3),
                 static_cast<std::uint8_t>(p.b / 3)};
        } else {
            p = {255, 0, 0};
            ++differing;
        }
    }
    if (differing != 0) {
        const fs::path kept = fs::path(RAVELO_BINARY_DIR) / "tests/golden-failures";
        fs::create_directories(kept);
        const std::string stem = fs::path(name).stem().string();
        fs::copy_file(dir / "shot.png", kept / (stem + ".actual.png"),
                      fs::copy_options::overwrite_existing);
        test::write_png(kept / (stem + ".diff.png"), diff);
        ADD_FAILURE() << name << ": " << differing << " pixels differ; the shot and the "
                      << "differences are in " << kept;
    }
}

TEST(Golden, MainMenuWithHelpLine) {
    compare_with_golden("main_menu.png", "date 1996-03-07\nmove 320 200\n");
}

TEST(Golden, AboutBox) {
    compare_with_golden("about.png", "date 1996-03-07\nclick 316 320\nmove 420 300\n");
}

} // namespace

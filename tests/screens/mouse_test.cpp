// The mouse as the screens use it, in-process on the script backend.
#include <gtest/gtest.h>

#include "platform/backend/script/script.h"
#include "platform/screen/screen.h"
#include "platform/system.h"
#include "ui/mouse.h"

namespace {

int counter() { return platform::screen::the_screen().pointer.counter; }

TEST(Mouse, HidesAndShowsNestAndShowNeverRisesAboveVisible) {
    // Start from a visible pointer whatever earlier tests left.
    while (counter() < 0)
        HIIRI_NAKYVIIN();
    HIIRI_POIS();
    HIIRI_NAKYVIIN();
    HIIRI_NAKYVIIN();
    EXPECT_EQ(counter(), 0) << "visible";
    HIIRI_POIS();
    EXPECT_EQ(counter(), -1) << "one hide hides it again";
    HIIRI_POIS();
    HIIRI_NAKYVIIN();
    EXPECT_EQ(counter(), -1) << "only the outermost show shows it";
    HIIRI_NAKYVIIN();
    EXPECT_EQ(counter(), 0);
}

TEST(Mouse, ButtonsAsTheScreensReadThem) {
    struct Case {
        const char* actions;
        int left;  // HIIRI[2] after the last read
        int right; // HIIRI[3]
    };
    const Case cases[] = {
        {"rpress\n", 0, 1},
        {"press\n", 1, 0},
        {"rpress\npress\n", 1, 1},
        {"press\nrpress\nrelease\n", 0, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(platform::script::load(std::string("move 10 20\n") + c.actions), "");
        HIIRI_LUETILA(); // the move
        for (const char* a = c.actions; *a != 0; ++a)
            if (*a == '\n')
                HIIRI_LUETILA();
        EXPECT_EQ(HIIRI[0], 10) << c.actions;
        EXPECT_EQ(HIIRI[1], 20) << c.actions;
        EXPECT_EQ(HIIRI[2], c.left) << c.actions;
        EXPECT_EQ(HIIRI[3], c.right) << c.actions;
    }
}

TEST(Mouse, WaitingForReleaseReadsUntilTheLeftButtonIsUp) {
    // Held down over two moves: the wait reads on; the first read after the
    // release ends it, and the move after that is still in the script.
    ASSERT_EQ(platform::script::load("press\nmove 5 5\nmove 6 6\nrelease\nmove 7 7\n"), "");
    ODOTA_HIIREN_VAPAUTUSTA();
    EXPECT_EQ(HIIRI[2], 0);
    EXPECT_EQ(HIIRI[0], 6);
    HIIRI_LUETILA();
    EXPECT_EQ(HIIRI[0], 7);
    // With the button already up it returns after one read.
    ASSERT_EQ(platform::script::load("move 8 8\n"), "");
    ODOTA_HIIREN_VAPAUTUSTA();
    EXPECT_EQ(HIIRI[0], 8);
    EXPECT_THROW(HIIRI_LUETILA(), platform::PowerOff) << "the script has run out";
}

} // namespace

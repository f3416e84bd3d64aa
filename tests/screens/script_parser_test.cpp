// The script language read into its value: every command, and every kind
// of bad line with the line it names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend/script/parser.h"
#include "tests/support/harness.h"

namespace platform::script {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Command's own
// namespace; from the unnamed namespace below it would not be picked up, and a failed comparison
// would print the command in GoogleTest's generic form. The kind prints as its number in the enum.
void PrintTo(const Command& c, std::ostream* os) {
    *os << "{kind " << static_cast<int>(c.kind) << ", line " << c.line << ", " << c.x << " " << c.y
        << ", bytes";
    // Going through unsigned char and then int prints each byte as a number from 0 to 255: \x84
    // shows as 132 even where char is signed, and control bytes such as \r stay readable in the
    // failure text.
    for (unsigned char b : c.bytes)
        *os << " " << static_cast<int>(b);
    *os << ", file '" << c.file << "'}";
}

} // namespace platform::script

namespace {

using platform::script::Command;
using platform::script::Kind;

// The common start of the expected commands. It sets only kind and line and leaves the rest as
// Command constructs it; the other builders call it and add what their kind carries.
Command at(int line, Kind kind) {
    Command c;
    c.kind = kind;
    c.line = line;
    return c;
}
Command move(int line, int x, int y) {
    Command c = at(line, Kind::move);
    c.x = x;
    c.y = y;
    return c;
}
// The bytes are given as CP437, not as the UTF-8 of the script text. A \x escape swallows every
// hex digit that follows, so "K\x84rp" works because r is not one; a letter a to f in that place
// would need the literal split in two.
Command with_bytes(int line, Kind kind, std::string bytes) {
    Command c = at(line, kind);
    c.bytes = std::move(bytes);
    return c;
}
// An empty string stands for a key that is accepted but yields no byte: the command is still
// expected in the list.
Command key(int line, std::string bytes) { return with_bytes(line, Kind::key, std::move(bytes)); }
Command type(int line, std::string bytes) { return with_bytes(line, Kind::type, std::move(bytes)); }
Command shot(int line, std::string file) {
    Command c = at(line, Kind::shot);
    c.file = std::move(file);
    return c;
}

// One script line may give several commands or none. A click gives a move, a press and a release
// that all carry the click's line number, while a date line gives nothing but still moves the
// count on.
TEST(ScriptParser, CommandsBecomeActionsWithTheirLines) {
    struct Case {
        std::string text;
        std::vector<Command> commands;
    };
    const Case cases[] = {
        {"move 10 20\n", {move(1, 10, 20)}},
        {"move -5 9999\n", {move(1, -5, 9999)}},
        {"click 316 350\n", {move(1, 316, 350), at(1, Kind::press), at(1, Kind::release)}},
        {"press\nrelease\nrpress\nrrelease\nclose\n",
         {at(1, Kind::press), at(2, Kind::release), at(3, Kind::rpress), at(4, Kind::rrelease),
          at(5, Kind::close)}},
        // Comments, blank lines and leading blanks count as lines; trailing
        // blanks after arguments do not matter; the last line needs no end.
        {"# a comment\n\n   \n  move 1 2  \n\t# another\nclose",
         {move(4, 1, 2), at(6, Kind::close)}},
        {"move 1 2\r\npress\r\ntype ab\r\n", {move(1, 1, 2), at(2, Kind::press), type(3, "ab")}},
        {"key Enter\nkey Backspace\nkey Escape\nkey Tab\nkey Space\n",
         {key(1, "\r"), key(2, "\b"), key(3, "\x1b"), key(4, "\t"), key(5, " ")}},
        // Characters as CP437; keys the keyboard passes over, and a
        // character with no CP437 byte, give no byte.
        {"key a\nkey ä\nkey Å\nkey F1\nkey F12\nkey PageDown\nkey Delete\nkey €\n",
         {key(1, "a"), key(2, "\x84"), key(3, "\x8f"), key(4, ""), key(5, ""), key(6, ""),
          key(7, ""), key(8, "")}},
        // type takes everything after its one space, blanks included.
        {"type  two  blanks \ntype Kärpät\ntype\ntype \n",
         {type(1, " two  blanks "), type(2, "K\x84rp\x84t"), type(3, ""), type(4, "")}},
        {"shot menu.png\n", {shot(1, "menu.png")}},
        // date and printer lines set the run; they are no actions.
        {"date 1996-03-07\nprinter 0 144\nmove 3 4\n", {move(3, 3, 4)}},
    };
    for (const Case& c : cases) {
        auto parsed = platform::script::parse(c.text);
        // This must be an ASSERT: it leaves the test before the std::get below can throw on the
        // wrong alternative. The std::get of the Error is evaluated only when the assertion fails,
        // which is when the variant holds one.
        ASSERT_TRUE(std::holds_alternative<platform::script::Script>(parsed))
            << c.text << std::get<platform::script::Error>(parsed).reason;
        EXPECT_EQ(std::get<platform::script::Script>(parsed).commands, c.commands) << c.text;
    }
}

// These settings belong to the script as a whole, so a later line replaces an earlier one: two
// date lines leave the second date, and port 2 set to 255 and then to 1 ends as 1.
TEST(ScriptParser, DateAndPrinterStatusesForTheWholeRun) {
    struct Case {
        const char* text;
        int year, month, day; // 0: no date line
        // Indexed by port 0 to 4; a port that no line names is expected to be 0.
        std::array<std::uint8_t, 5> statuses;
    };
    const Case cases[] = {
        {"", 0, 0, 0, {0, 0, 0, 0, 0}},
        {"date 1996-03-07\n", 1996, 3, 7, {0, 0, 0, 0, 0}},
        // Leap days by the Gregorian rule.
        {"date 1996-02-29\n", 1996, 2, 29, {0, 0, 0, 0, 0}},
        {"date 2000-02-29\n", 2000, 2, 29, {0, 0, 0, 0, 0}},
        {"date 1999-12-31\n", 1999, 12, 31, {0, 0, 0, 0, 0}},
        {"date 1990-01-01\ndate 1995-06-30\n", 1995, 6, 30, {0, 0, 0, 0, 0}},
        {"printer 0 144\nprinter 4 200\n", 0, 0, 0, {144, 0, 0, 0, 200}},
        {"printer 2 255\nprinter 2 1\nprinter 3 0\n", 0, 0, 0, {0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        auto parsed = platform::script::parse(c.text);
        ASSERT_TRUE(std::holds_alternative<platform::script::Script>(parsed)) << c.text;
        const auto& script = std::get<platform::script::Script>(parsed);
        // A year of 0 in the table demands that no date is set, so a date that appears unasked
        // fails here as well as a missing one.
        EXPECT_EQ(script.date.has_value(), c.year != 0) << c.text;
        // Reading an empty optional is undefined, and a missing date has already been reported by
        // the check above.
        if (script.date) {
            EXPECT_EQ(script.date->year, c.year) << c.text;
            EXPECT_EQ(script.date->month, c.month) << c.text;
            EXPECT_EQ(script.date->day, c.day) << c.text;
        }
        EXPECT_EQ(script.printer_statuses, c.statuses) << c.text;
    }
}

// As with the date, the last printer-job line decides. No such line leaves the value empty, which
// differs from an explicit "printed".
TEST(ScriptParser, PrinterJobGivesEveryJobItsFate) {
    using Fate = platform::printer::JobNews::Fate;
    struct Case {
        const char* text;
        std::optional<platform::printer::JobNews> fate;
    };
    // JobNews is filled as fate, reason, queue name, though the script writes the queue first:
    // "queued pitaa  paper out" gives the queue "pitaa" and the reason "paper out". The blanks
    // between the fields are dropped.
    const Case cases[] = {
        {"", std::nullopt},
        {"printer-job printed\n", platform::printer::JobNews{Fate::printed, "", ""}},
        {"printer-job refused\n", platform::printer::JobNews{Fate::document_refused, "", ""}},
        // The rest of the line, its blanks inside kept, is the reason in
        // CP437, or the queue's name.
        {"printer-job  stopped   Paperi  loppui\n",
         platform::printer::JobNews{Fate::stopped, "Paperi  loppui", ""}},
        {"printer-job aborted K\u00e4rp\u00e4t\n",
         platform::printer::JobNews{Fate::aborted, "K\x84rp\x84t", ""}},
        {"printer-job canceled\n", platform::printer::JobNews{Fate::canceled, "", ""}},
        {"printer-job queued raportit\n", platform::printer::JobNews{Fate::queued, "", "raportit"}},
        {"printer-job queued pitaa  paper out\n",
         platform::printer::JobNews{Fate::queued, "paper out", "pitaa"}},
        {"printer-job printed\nprinter-job queued arkisto\n",
         platform::printer::JobNews{Fate::queued, "", "arkisto"}},
    };
    for (const Case& c : cases) {
        auto parsed = platform::script::parse(c.text);
        ASSERT_TRUE(std::holds_alternative<platform::script::Script>(parsed)) << c.text;
        EXPECT_EQ(std::get<platform::script::Script>(parsed).printer_job, c.fate) << c.text;
    }
}

// Reasons are compared as whole strings, so rewording a message in the parser means changing it
// here too.
TEST(ScriptParser, BadLinesAreNamedWithTheirReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    // A date is checked for its form before its existence: 96-03-07 gets the format message,
    // 1996-02-31 has the right form but is no day. 1900 divides by 100 and not by 400, so it has
    // no leap day, unlike 2000 above. 99999999999 does not fit a 32-bit int and must be refused,
    // not wrapped.
    const Case cases[] = {
        {"jump 1 2\n", 1, "unknown command 'jump'"},
        {"Move 1 2\n", 1, "unknown command 'Move'"},
        {"move 1\n", 1, "move wants X Y"},
        {"move 1 2 3\n", 1, "move wants X Y"},
        {"move a 2\n", 1, "move wants X Y"},
        {"move +1 2\n", 1, "move wants X Y"},
        {"move 1.5 2\n", 1, "move wants X Y"},
        {"move 99999999999 2\n", 1, "move wants X Y"},
        {"click 1\n", 1, "click wants X Y"},
        {"press now\n", 1, "press takes no arguments"},
        {"rrelease 1\n", 1, "rrelease takes no arguments"},
        {"close window\n", 1, "close takes no arguments"},
        {"key\n", 1, "unknown key ''"},
        {"key Foo\n", 1, "unknown key 'Foo'"},
        {"key ab\n", 1, "unknown key 'ab'"},
        {"key a b\n", 1, "unknown key 'a b'"},
        {"key enter\n", 1, "unknown key 'enter'"},
        {"shot\n", 1, "shot wants a file name"},
        {"shot a b.png\n", 1, "shot wants a file name"},
        {"printer 5 144\n", 1, "printer wants a port 0-4 and a status 0-255"},
        {"printer -1 144\n", 1, "printer wants a port 0-4 and a status 0-255"},
        {"printer 0 256\n", 1, "printer wants a port 0-4 and a status 0-255"},
        {"printer 0 -1\n", 1, "printer wants a port 0-4 and a status 0-255"},
        {"printer 0\n", 1, "printer wants a port 0-4 and a status 0-255"},
        {"printer-job\n", 1,
         "printer-job wants printed, refused, aborted, canceled, stopped or queued"},
        {"printer-job lost paper\n", 1,
         "printer-job wants printed, refused, aborted, canceled, stopped or queued"},
        {"date 1996-02-31\n", 1, "no such date 1996-02-31"},
        {"date 1995-02-29\n", 1, "no such date 1995-02-29"},
        {"date 1900-02-29\n", 1, "no such date 1900-02-29"},
        {"date 2000-13-01\n", 1, "no such date 2000-13-01"},
        {"date 1996-00-10\n", 1, "no such date 1996-00-10"},
        {"date 1996-04-31\n", 1, "no such date 1996-04-31"},
        {"date 1996-01-00\n", 1, "no such date 1996-01-00"},
        {"date 96-03-07\n", 1, "date wants YYYY-MM-DD"},
        {"date 1996-3-07\n", 1, "date wants YYYY-MM-DD"},
        {"date 1996/03/07\n", 1, "date wants YYYY-MM-DD"},
        {"date 1996-03-0x\n", 1, "date wants YYYY-MM-DD"},
        {"date\n", 1, "date wants YYYY-MM-DD"},
        {"date 1996-03-07 1996-03-08\n", 1, "date wants YYYY-MM-DD"},
        // Comments and blank lines are counted; the first bad line is named.
        {"# comment\n\nmove 1 2\r\nmove 1\njump\n", 4, "move wants X Y"},
    };
    for (const Case& c : cases) {
        auto parsed = platform::script::parse(c.text);
        ASSERT_TRUE(std::holds_alternative<platform::script::Error>(parsed)) << c.text;
        // A reference into parsed, which therefore has to outlive the two checks below.
        const auto& error = std::get<platform::script::Error>(parsed);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.reason, c.reason) << c.text;
    }
}

// The same date errors seen from outside, through a run of the program: exit status, error text
// and output instead of the parser's value.
TEST(Harness, ADateThatDoesNotExistIsABadScript) {
    // One date for each way to fail: a day past the month's end, a leap day in a common year, and
    // a thirteenth month.
    for (const char* date : {"1996-02-31", "1995-02-29", "2000-13-01"}) {
        test::TempDir dir;
        auto run = test::run_script(dir.path, std::string("move 1 1\ndate ") + date + "\n");
        EXPECT_EQ(run.status, 1) << date;
        // Only part of the message is searched for, as the date follows it and other text may
        // surround it.
        EXPECT_NE(run.err.find("line 2: no such date"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << "the program does not start on a bad script";
    }
}

} // namespace

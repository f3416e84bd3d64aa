// The file policy as the data files rely on it: whole rewrites that keep
// what the user set on a file, the leftovers of a killed rewrite, and the
// lock that keeps a second copy away.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/files.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;

// Runs the test in its own empty folder.
class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        here = fs::current_path();
        fs::current_path(dir.path);
    }
    void TearDown() override { fs::current_path(here); }

    static bool replace(const char* dos_path, std::string_view bytes) {
        platform::files::Replacement r(dos_path);
        return r.write(bytes) && r.commit();
    }
    static mode_t mode_of(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st.st_mode;
    }
    static std::set<std::string> names(const fs::path& folder) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.insert(e.path().filename().string());
        return out;
    }

    test::TempDir dir;
    fs::path here;
};

TEST_F(Files, ARewriteKeepsThePermissionBits) {
    for (mode_t mode : {0600, 0640, 0664, 0604}) {
        test::write_file("RVLO110.CFG", "old");
        ::chmod("RVLO110.CFG", mode);
        ASSERT_TRUE(replace(".\\RVLO110.CFG", "new")) << std::oct << mode;
        EXPECT_EQ(test::read_file("RVLO110.CFG"), "new");
        EXPECT_EQ(mode_of("RVLO110.CFG") & 07777, mode) << std::oct << mode;
    }
}

TEST_F(Files, ARewriteReplacesTheTargetOfALinkAndKeepsTheLink) {
    fs::create_directories("elsewhere/deeper");
    test::write_file("elsewhere/deeper/real.cfg", "old");
    fs::create_directory("DATA");
    // A relative link to a relative link.
    fs::create_symlink("deeper/real.cfg", "elsewhere/hop.cfg");
    fs::create_symlink("../elsewhere/hop.cfg", "DATA/LINKED.CFG");
    ASSERT_TRUE(replace(".\\DATA\\LINKED.CFG", "new"));
    EXPECT_TRUE(fs::is_symlink("DATA/LINKED.CFG"));
    EXPECT_TRUE(fs::is_symlink("elsewhere/hop.cfg"));
    EXPECT_EQ(test::read_file("elsewhere/deeper/real.cfg"), "new");
    // Nothing was left beside the link or the target.
    EXPECT_EQ(names("DATA"), std::set<std::string>{"LINKED.CFG"});
    EXPECT_EQ(names("elsewhere/deeper"), std::set<std::string>{"real.cfg"});
}

TEST_F(Files, AReadOnlyFileIsNotReplaced) {
    test::write_file("RVLO110.CFG", "old");
    // No write bit at all: read-only even to root, who may write anything.
    ::chmod("RVLO110.CFG", 0444);
    platform::files::Replacement r(".\\RVLO110.CFG");
    EXPECT_TRUE(r.read_only());
    EXPECT_FALSE(r.write("new"));
    EXPECT_FALSE(r.commit());
    EXPECT_EQ(test::read_file("RVLO110.CFG"), "old");
    EXPECT_EQ(mode_of("RVLO110.CFG") & 07777, 0444u);
    EXPECT_EQ(names("."), std::set<std::string>{"RVLO110.CFG"});
}

TEST_F(Files, OnlyTheRewritesOwnLeftoversAreRemoved) {
    fs::create_directory("DATA");
    const std::set<std::string> leftovers = {"ELITSER.JOU.ravelo-AbC123",
                                             "LAJIT.CFG.ravelo-000000"};
    const std::set<std::string> kept = {
        "ELITSER.JOU",
        "ELITSER.JOU.backup",         // six letters, but not the pattern
        "ELITSER.JOU.ravelo-abc",     // too short
        "ELITSER.JOU.ravelo-abcdefg", // too long
        "ELITSER.JOU.ravelo-ab-c_d",  // not letters and digits
        ".ravelo-abcdef",             // no file it belonged to
        "NOTES.TXT",
    };
    for (const std::string& n : leftovers)
        test::write_file(fs::path("DATA") / n, "x");
    for (const std::string& n : kept)
        test::write_file(fs::path("DATA") / n, "x");
    // A link and a folder of the pattern are no leftovers of a rewrite.
    test::write_file("target", "x");
    fs::create_symlink("../target", "DATA/LINK.CFG.ravelo-abcdef");
    fs::create_directory("DATA/DIR.CFG.ravelo-abcdef");

    EXPECT_EQ(platform::files::remove_leftovers(".\\DATA"), 2);
    std::set<std::string> expected = kept;
    expected.insert({"LINK.CFG.ravelo-abcdef", "DIR.CFG.ravelo-abcdef"});
    EXPECT_EQ(names("DATA"), expected);
    EXPECT_EQ(test::read_file("target"), "x");
}

// Runs `body` in a child process and returns the byte it answers with; the
// child then waits until it is killed, holding whatever it took.
struct Child {
    pid_t pid = -1;
    char answer = 0;
    explicit Child(const std::function<char()>& body) {
        int pipe_fds[2];
        EXPECT_EQ(::pipe(pipe_fds), 0);
        pid = ::fork();
        if (pid == 0) {
            const char c = body();
            (void)!::write(pipe_fds[1], &c, 1);
            for (;;)
                ::pause();
        }
        ::close(pipe_fds[1]);
        EXPECT_EQ(::read(pipe_fds[0], &answer, 1), 1);
        ::close(pipe_fds[0]);
    }
    ~Child() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// A user other than the one running the test may not write the file, as in
// a shared folder: as root, the child becomes nobody; otherwise the file is
// made read-only to its owner.
void make_lock_file_not_writable(const char* path) {
    test::write_file(path, "");
    ::chmod(path, ::geteuid() == 0 ? 0644 : 0444);
}
void become_another_user() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(2);
}

TEST_F(Files, ALockFileThatCannotBeWrittenStillLocks) {
    ::chmod(dir.path.c_str(), 0755);
    fs::create_directory("DATA");
    ::chmod("DATA", 0777);
    make_lock_file_not_writable("DATA/RVLO110.LCK");
    Child first([] {
        become_another_user();
        // Kept while the child waits to be killed.
        static platform::files::InstanceLock lock(".\\DATA\\RVLO110.LCK");
        return lock.held() ? 'h' : lock.taken() ? 't' : 'n';
    });
    EXPECT_EQ(first.answer, 'h');
    // A second copy, whoever runs it, finds the lock taken.
    platform::files::InstanceLock second(".\\DATA\\RVLO110.LCK");
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.taken());
    Child third([] {
        become_another_user();
        platform::files::InstanceLock lock(".\\DATA\\RVLO110.LCK");
        return lock.held() ? 'h' : lock.taken() ? 't' : 'n';
    });
    EXPECT_EQ(third.answer, 't');
}

TEST_F(Files, TheLockIsNeverTakenThroughALink) {
    fs::create_directories("DATA");
    fs::create_directories("outside");
    fs::create_symlink("../outside/RVLO110.LCK", "DATA/RVLO110.LCK");
    platform::files::InstanceLock lock(".\\DATA\\RVLO110.LCK");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.taken());
    EXPECT_TRUE(fs::is_empty("outside")) << "a file was made through the link";
    // Nor on what is not a file.
    fs::remove("DATA/RVLO110.LCK");
    ASSERT_EQ(::mkfifo("DATA/RVLO110.LCK", 0600), 0);
    platform::files::InstanceLock fifo(".\\DATA\\RVLO110.LCK");
    EXPECT_FALSE(fifo.held());
}

} // namespace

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
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Each test has an empty folder of its own, whose files it names by absolute
// paths (which the routines take as the host's, as they are), so that it
// runs the same whatever the working directory; the DOS path mapping of a
// relative path has its own test below.
class Files : public ::testing::Test {
  protected:
    // The absolute path of a file in the test's folder.
    std::string at(const fs::path& relative) const { return (dir.path / relative).string(); }

    static bool replace(const std::string& path, std::string_view bytes) {
        platform::files::Replacement r(path);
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
};

// A DOS path is the host's relative one, its capitals kept; one from the
// root is the host's already.
TEST(HostPath, MapsDosPathsToTheHosts) {
    const struct {
        const char* dos;
        const char* host;
    } cases[] = {
        {".\\DATA\\ELITSER.JOU", "DATA/ELITSER.JOU"},
        {".\\RVLO110.CFG", "RVLO110.CFG"},
        {".\\.\\DATA", "DATA"},
        {"DATA\\Oma.lst", "DATA/Oma.lst"},
        {".\\", "./"},
        {"/tmp/x\\y", "/tmp/x\\y"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::files::host_path(c.dos), c.host) << c.dos;
}

TEST_F(Files, ARewriteKeepsThePermissionBits) {
    for (mode_t mode : {0600, 0640, 0664, 0604}) {
        const std::string file = at("RVLO110.CFG");
        test::write_file(file, "old");
        ::chmod(file.c_str(), mode);
        ASSERT_TRUE(replace(file, "new")) << std::oct << mode;
        EXPECT_EQ(test::read_file(file), "new");
        EXPECT_EQ(mode_of(file) & 07777, mode) << std::oct << mode;
    }
}

TEST_F(Files, ARewriteReplacesTheTargetOfALinkAndKeepsTheLink) {
    fs::create_directories(at("elsewhere/deeper"));
    test::write_file(at("elsewhere/deeper/real.cfg"), "old");
    fs::create_directory(at("DATA"));
    // A relative link to a relative link.
    fs::create_symlink("deeper/real.cfg", at("elsewhere/hop.cfg"));
    fs::create_symlink("../elsewhere/hop.cfg", at("DATA/LINKED.CFG"));
    ASSERT_TRUE(replace(at("DATA/LINKED.CFG"), "new"));
    EXPECT_TRUE(fs::is_symlink(at("DATA/LINKED.CFG")));
    EXPECT_TRUE(fs::is_symlink(at("elsewhere/hop.cfg")));
    EXPECT_EQ(test::read_file(at("elsewhere/deeper/real.cfg")), "new");
    // Nothing was left beside the link or the target.
    EXPECT_EQ(names(at("DATA")), std::set<std::string>{"LINKED.CFG"});
    EXPECT_EQ(names(at("elsewhere/deeper")), std::set<std::string>{"real.cfg"});
}

TEST_F(Files, AReadOnlyFileIsNotReplaced) {
    const std::string file = at("RVLO110.CFG");
    test::write_file(file, "old");
    // No write bit at all: read-only even to root, who may write anything.
    ::chmod(file.c_str(), 0444);
    platform::files::Replacement r(file);
    EXPECT_TRUE(r.read_only());
    EXPECT_FALSE(r.write("new"));
    EXPECT_FALSE(r.commit());
    EXPECT_EQ(test::read_file(file), "old");
    EXPECT_EQ(mode_of(file) & 07777, 0444u);
    EXPECT_EQ(names(dir.path), std::set<std::string>{"RVLO110.CFG"});
}

TEST_F(Files, OnlyTheRewritesOwnLeftoversAreRemoved) {
    fs::create_directory(at("DATA"));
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
        test::write_file(dir / "DATA" / n, "x");
    for (const std::string& n : kept)
        test::write_file(dir / "DATA" / n, "x");
    // A link and a folder of the pattern are no leftovers of a rewrite.
    test::write_file(at("target"), "x");
    fs::create_symlink("../target", at("DATA/LINK.CFG.ravelo-abcdef"));
    fs::create_directory(at("DATA/DIR.CFG.ravelo-abcdef"));

    EXPECT_EQ(platform::files::remove_leftovers(at("DATA")), 2);
    std::set<std::string> expected = kept;
    expected.insert({"LINK.CFG.ravelo-abcdef", "DIR.CFG.ravelo-abcdef"});
    EXPECT_EQ(names(at("DATA")), expected);
    EXPECT_EQ(test::read_file(at("target")), "x");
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
void make_lock_file_not_writable(const std::string& path) {
    test::write_file(path, "");
    ::chmod(path.c_str(), ::geteuid() == 0 ? 0644 : 0444);
}
void become_another_user() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(2);
}

TEST_F(Files, ALockFileThatCannotBeWrittenStillLocks) {
    ::chmod(dir.path.c_str(), 0755);
    fs::create_directory(at("DATA"));
    ::chmod(at("DATA").c_str(), 0777);
    const std::string lock_file = at("DATA/RVLO110.LCK");
    make_lock_file_not_writable(lock_file);
    Child first([&lock_file] {
        become_another_user();
        // Kept while the child waits to be killed.
        static platform::files::InstanceLock lock(lock_file);
        return lock.held() ? 'h' : lock.taken() ? 't' : 'n';
    });
    EXPECT_EQ(first.answer, 'h');
    // A second copy, whoever runs it, finds the lock taken.
    platform::files::InstanceLock second(lock_file);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.taken());
    Child third([&lock_file] {
        become_another_user();
        platform::files::InstanceLock lock(lock_file);
        return lock.held() ? 'h' : lock.taken() ? 't' : 'n';
    });
    EXPECT_EQ(third.answer, 't');
}

TEST_F(Files, TheLockIsNeverTakenThroughALink) {
    fs::create_directories(at("DATA"));
    fs::create_directories(at("outside"));
    const std::string lock_file = at("DATA/RVLO110.LCK");
    fs::create_symlink("../outside/RVLO110.LCK", lock_file);
    platform::files::InstanceLock lock(lock_file);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.taken());
    EXPECT_TRUE(fs::is_empty(at("outside"))) << "a file was made through the link";
    // Nor on what is not a file.
    fs::remove(lock_file);
    ASSERT_EQ(::mkfifo(lock_file.c_str(), 0600), 0);
    platform::files::InstanceLock fifo(lock_file);
    EXPECT_FALSE(fifo.held());
}

} // namespace

// Files and folders. The program names files by DOS paths relative to the
// current directory (".\DATA\ELITSER.JOU"); these map them to the host's
// ("DATA/ELITSER.JOU"), keeping the capitals. A path that starts with "/"
// is the host's already and is taken as it is.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::files {

std::string host_path(std::string_view dos_path);

struct Closer {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// A binary stream that closes itself.
using Stream = std::unique_ptr<std::FILE, Closer>;

// A binary stream, as fopen gives it (mode "rb", "wb", "ab", "r+b"); empty
// when the file cannot be opened.
[[nodiscard]] Stream open(std::string_view dos_path, const char* mode);

// Everything from the stream's position to its end.
std::string read_rest(std::FILE* stream);
// A file's bytes; nothing when it cannot be opened or read to its end.
std::optional<std::string> read_whole(std::string_view dos_path);
// The size of an open stream, which is left at its start; nothing when it
// cannot be told.
std::optional<std::uintmax_t> size(std::FILE* stream);

bool make_dir(std::string_view dos_path);
// True when the path names an ordinary file (not a folder).
bool is_file(std::string_view dos_path);
// True when the path names a folder.
bool is_dir(std::string_view dos_path);
// True when nothing is at the path (or only a symbolic link to nothing),
// not merely something that cannot be looked at.
bool is_missing(std::string_view dos_path);
bool remove(std::string_view dos_path);

// From here on a write past the file-size limit (ulimit -f) fails as on a
// full disk, and the program says that its file could not be written,
// instead of being ended by SIGXFSZ in the middle of a rewrite with its
// temporary file left behind. Every program calls it before it writes.
void fail_writes_past_size_limit();

// Writes a file whole, so that at every moment the file on disk holds its old
// or its new content: the bytes go to a temporary file in the same folder,
// which commit() flushes to disk and renames over the file. Without a
// successful commit the old file stays as it was and the temporary goes.
// A symbolic link is followed: its target is replaced, the link stays. The
// new file keeps the old one's permission bits (and group, where it can). A
// file the user has made read-only is not replaced at all.
//
// A scratch file (the search results, which every search makes anew from
// the data files) is renamed without waiting for the disk: a killed run
// still leaves the old or the new file, but a crash of the machine may
// leave either, or an empty one, and nothing is lost by that.
enum class Durability { synced, scratch };
class Replacement {
  public:
    explicit Replacement(std::string_view dos_path, Durability durability = Durability::synced);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // False when the bytes could not be written (or the temporary file
    // could not be made); the file is then left as it was.
    [[nodiscard]] bool write(std::string_view bytes);
    // Flushes the new content to disk beside the old file without putting
    // it in place yet, so that a change of several files can have them all
    // ready before the first one replaces its file. True when it is there.
    [[nodiscard]] bool prepare();
    // True when the new content is in place (prepared first if it was not).
    [[nodiscard]] bool commit();
    // The file is read-only (no write permission, or no write bit at all),
    // so nothing was or will be written.
    bool read_only() const { return read_only_; }

  private:
    std::string target_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
    bool prepared_ = false;
    // A write went wrong: the new content is incomplete and never commits.
    bool failed_ = false;
    bool read_only_ = false;
    Durability durability_;
};

enum class Writable { yes, read_only, no };
// Whether a Replacement of the file could be made now: the file (a link
// followed) is an ordinary file or missing, is not read-only, and its folder
// takes a new file. For a caller that must know before it writes anything.
[[nodiscard]] Writable can_replace(std::string_view dos_path);

// The temporary files of Replacement are named after their file, followed
// by this and six letters or digits: "RVLO110.CFG.ravelo-a1B2c3".
inline constexpr std::string_view temporary_marker = ".ravelo-";
// True for a name of exactly that pattern.
bool is_temporary_name(std::string_view name);
// Removes the temporary files that a killed run left in the folder, and
// nothing else: only ordinary files whose names have the pattern above.
// Returns how many went.
int remove_leftovers(std::string_view dos_folder);

// A lock held as long as the object lives, on a file that it creates when
// needed, never through a symbolic link. held() is false when another
// process holds it (taken() then tells so), or when no lock can be had at
// all (the file cannot be opened even for reading, or is not an ordinary
// file).
class InstanceLock {
  public:
    explicit InstanceLock(std::string_view dos_path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    bool held() const { return fd_ >= 0; }
    bool taken() const { return taken_; }

  private:
    int fd_ = -1;
    bool taken_ = false;
};

// Failing the program's own file steps on purpose, for tests, which alone
// are built with it (RAVELO_FAULT_HOOK, tests/records/CMakeLists.txt): every step
// that changes the disk is counted from 1 in the order it is tried, and the
// chosen one fails as a full disk or a failing device would make it fail.
// A step is the making of a Replacement's temporary file or one write into
// it, the flush of its bytes to disk, its rename into place, or a removal.
namespace fault {

enum class Step { write, flush, rename, remove };
#ifdef RAVELO_FAULT_HOOK
enum class Mode {
    off,
    // Only step N fails; the steps after it work again, as when the user
    // has made room on the disk.
    once,
    // Step N and every step after it fail: nothing after it reaches the
    // disk, as after a power loss, not even the removal of a temporary file
    // that a rewrite cut short leaves.
    from,
};
// Counts steps from 1 anew and fails step n as the mode says. Mode::off
// counts and records the steps without failing any.
void inject(long long n, Mode mode);
// No more failures and no more recording.
void clear();

struct Entry {
    Step step;
    std::string path; // the host path of the file the step is on
    bool failed;
};
// The steps tried since inject(), in order.
const std::vector<Entry>& steps();
#endif

} // namespace fault

} // namespace platform::files

#include "platform/installation.h"

#include <filesystem>
#include <system_error>

namespace platform::installation {

std::string shared_folder() {
    std::error_code error;
    // The kernel's name for the running executable, with every symbolic link
    // on the way followed: a link to the program finds the real installation.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path())
        return {};
    return (executable.parent_path().parent_path() / "share" / "ravelo" / "").string();
}

files::Stream open_shared(std::string_view name) {
    const std::string folder = shared_folder();
    if (folder.empty())
        return {};
    const std::filesystem::path path = folder + std::string(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    return files::Stream(std::fopen(path.c_str(), "rb"));
}

} // namespace platform::installation

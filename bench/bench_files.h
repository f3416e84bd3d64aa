// Files the benchmarks set up and read back whole, by host path, outside
// the program's own file routines so that those are what the benchmarks time.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline std::string read(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool write(const char* file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace bench

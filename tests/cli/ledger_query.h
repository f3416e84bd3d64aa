// The ledger's database as the tests read it behind ravelo-data's back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The rows the query gives, each its columns joined by spaces, NULL as "-";
// the file opened read-only.
std::vector<std::string> query(const std::filesystem::path& file, const char* statement);

} // namespace test

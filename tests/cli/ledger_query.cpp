/*
 * Runs one SQL statement on a database file and flattens its rows to text; failed opens or
 * prepares are non-fatal test failures.
 */
#include "tests/cli/ledger_query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace test {

namespace fs = std::filesystem;

std::vector<std::string> query(const fs::path& file, const char* statement) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, statement, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A failed prepare leaves s null, so the result is empty.
    while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            row += (c == 0 ? "" : " ") +
                   (t == nullptr ? std::string("-") : reinterpret_cast<const char*>(t));
        }
        rows.push_back(row);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

} // namespace test

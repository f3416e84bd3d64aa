// What the commands print: a table for a terminal (UTF-8, columns aligned),
// CSV (RFC 4180, the first row the column names) or JSON.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ravelo_data {

enum class Format { text, csv, json };

// Rows of text cells (UTF-8) under their column names.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // Columns that are numbers line up on the right for a terminal.
    std::vector<bool> numeric;
};

// The columns a UTF-8 text takes on a terminal.
std::size_t text_width(const std::string& text);

// The table for a terminal, or as CSV.
void print_text(const Table& table, std::FILE* out = stdout);
void print_csv(const Table& table, std::FILE* out = stdout);
void print_json(const nlohmann::json& value, std::FILE* out = stdout);
// The one of them the user asked for: the table, or its JSON.
void print(const Table& table, const nlohmann::json& json, Format format);

// A number with the given decimals, and a fraction as a percentage with one.
std::string fixed(double value, int decimals);
std::string percent(double fraction);
// The same with a "+" before a gain.
std::string signed_percent(double fraction);
std::string signed_fixed(double value, int decimals);
// "1 match", "2 matches": a count with its word.
std::string count_of(std::size_t n, const std::string& one, const std::string& many);

} // namespace ravelo_data

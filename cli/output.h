// What the commands print: a table for a terminal (UTF-8, columns aligned),
// CSV (RFC 4180, the first row the column names) or JSON.
#pragma once

#include <cstdio>
#include <functional>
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

// A table made a row at a time as it is printed, for an output as long as
// a match list: `rows` gives each row in turn to the function it is called
// with, and is called once for each pass over the rows (a table for a
// terminal takes two: its columns' widths first, then the rows).
using RowSink = std::function<void(const std::vector<std::string>&)>;
struct Rows {
    std::vector<std::string> columns;
    std::vector<bool> numeric;
    std::function<void(const RowSink&)> rows;
};
// A JSON array made an element at a time in the same way.
using JsonSink = std::function<void(const nlohmann::json&)>;
using JsonElements = std::function<void(const JsonSink&)>;

// The table for a terminal, or as CSV.
void print_text(const Table& table, std::FILE* out = stdout);
void print_text(const Rows& table, std::FILE* out = stdout);
void print_csv(const Table& table, std::FILE* out = stdout);
void print_csv(const Rows& table, std::FILE* out = stdout);
void print_json(const nlohmann::json& value, std::FILE* out = stdout);
// The array of the elements, printed as print_json prints it whole.
void print_json(const JsonElements& elements, std::FILE* out = stdout);
// The object with the array of the elements under the key, printed as
// print_json prints it whole.
void print_json(const nlohmann::json& object, const std::string& key, const JsonElements& elements,
                std::FILE* out = stdout);
// The one of them the user asked for: the table, or its JSON.
void print(const Table& table, const nlohmann::json& json, Format format);
void print(const Rows& table, const JsonElements& json, Format format);

// A number with the given decimals, and a fraction as a percentage with one.
std::string fixed(double value, int decimals);
std::string percent(double fraction);
// The same with a "+" before a gain.
std::string signed_percent(double fraction);
std::string signed_fixed(double value, int decimals);
// "1 match", "2 matches": a count with its word.
std::string count_of(std::size_t n, const std::string& one, const std::string& many);
// "A", "A and B", "A, B and C".
std::string joined(const std::vector<std::string>& parts);

} // namespace ravelo_data

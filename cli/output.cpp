#include "cli/output.h"

#include <algorithm>

namespace ravelo_data {

// One for each character: code page 437 has no wide ones.
std::size_t text_width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

namespace {

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

void print_text(const Table& table, std::FILE* out) {
    std::vector<std::size_t> widths;
    for (const std::string& c : table.columns)
        widths.push_back(text_width(c));
    for (const auto& row : table.rows)
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], text_width(row[i]));
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::size_t pad = widths[i] - std::min(widths[i], text_width(cells[i]));
            const bool right = i < table.numeric.size() && table.numeric[i];
            if (i > 0)
                text += "  ";
            if (right)
                text.append(pad, ' ');
            text += cells[i];
            if (!right && i + 1 < cells.size())
                text.append(pad, ' ');
        }
        // An empty last cell leaves no blanks at the line's end.
        text.erase(text.find_last_not_of(' ') + 1);
        std::fprintf(out, "%s\n", text.c_str());
    };
    line(table.columns);
    for (const auto& row : table.rows)
        line(row);
}

void print_csv(const Table& table, std::FILE* out) {
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i > 0 ? "," : "") + csv_field(cells[i]);
        std::fprintf(out, "%s\r\n", text.c_str());
    };
    line(table.columns);
    for (const auto& row : table.rows)
        line(row);
}

void print_json(const nlohmann::json& value, std::FILE* out) {
    std::fprintf(out, "%s\n", value.dump(2).c_str());
}

void print(const Table& table, const nlohmann::json& json, Format format) {
    switch (format) {
    case Format::json:
        print_json(json);
        break;
    case Format::csv:
        print_csv(table);
        break;
    case Format::text:
        print_text(table);
        break;
    }
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double fraction) { return fixed(100.0 * fraction, 1) + "%"; }

std::string count_of(std::size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string signed_percent(double fraction) {
    return (fraction > 0 ? "+" : "") + percent(fraction);
}

std::string signed_fixed(double value, int decimals) {
    return (value > 0 ? "+" : "") + fixed(value, decimals);
}

} // namespace ravelo_data

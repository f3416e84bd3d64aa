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
    // Only a comma, a quote or a line break forces quoting; inside the quotes each quote is
    // doubled, so a"b becomes "a""b".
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

namespace {

// A Table's rows, given in turn.
Rows rows_of(const Table& table) {
    return {table.columns, table.numeric, [&table](const RowSink& sink) {
                for (const auto& row : table.rows)
                    sink(row);
            }};
}

// A JSON text as it stands deeper in a document: each line after the first
// indented by so much more.
std::string indented(const std::string& text, std::size_t by) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '\n')
            out.append(by, ' ');
    }
    return out;
}

// The array at the given indent of its own line, as nlohmann::json's dump
// with an indent of 2 writes it: "[]" when empty, else each element on
// lines of its own, two deeper.
void print_array(const JsonElements& elements, std::size_t indent, std::FILE* out) {
    bool first = true;
    elements([&](const nlohmann::json& element) {
        std::fputs(first ? "[\n" : ",\n", out);
        first = false;
        const std::string text =
            std::string(indent + 2, ' ') + indented(element.dump(2), indent + 2);
        std::fwrite(text.data(), 1, text.size(), out);
    });
    if (first)
        std::fputs("[]", out);
    else
        std::fprintf(out, "\n%s]", std::string(indent, ' ').c_str());
}

} // namespace

void print_text(const Table& table, std::FILE* out) { print_text(rows_of(table), out); }

void print_text(const Rows& table, std::FILE* out) {
    std::vector<std::size_t> widths;
    for (const std::string& c : table.columns)
        widths.push_back(text_width(c));
    table.rows([&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], text_width(row[i]));
    });
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        text.clear();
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
    table.rows(line);
}

void print_csv(const Table& table, std::FILE* out) { print_csv(rows_of(table), out); }

void print_csv(const Rows& table, std::FILE* out) {
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        text.clear();
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i > 0 ? "," : "") + csv_field(cells[i]);
        std::fprintf(out, "%s\r\n", text.c_str());
    };
    line(table.columns);
    table.rows(line);
}

void print_json(const nlohmann::json& value, std::FILE* out) {
    std::fprintf(out, "%s\n", value.dump(2).c_str());
}

void print_json(const JsonElements& elements, std::FILE* out) {
    print_array(elements, 0, out);
    std::fputs("\n", out);
}

void print_json(const nlohmann::json& object, const std::string& key, const JsonElements& elements,
                std::FILE* out) {
    // The object as dump writes it with null under the key, the array
    // printed in its place: a key of the object's own stands on a line of
    // its own, indented by 2, and no string holds a line break unescaped.
    nlohmann::json with_null = object;
    with_null[key] = nullptr;
    const std::string text = with_null.dump(2);
    const std::string marker = "\n  " + nlohmann::json(key).dump() + ": null";
    const std::size_t at = text.find(marker);
    std::fwrite(text.data(), 1, at + marker.size() - 4, out);
    print_array(elements, 2, out);
    std::fprintf(out, "%s\n", text.c_str() + at + marker.size());
}

namespace {

// A table held whole or made as it is printed, in the format asked for.
template <typename Lines, typename Json>
void print_in(const Lines& table, const Json& json, Format format) {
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

} // namespace

void print(const Table& table, const nlohmann::json& json, Format format) {
    print_in(table, json, format);
}

void print(const Rows& table, const JsonElements& json, Format format) {
    print_in(table, json, format);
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

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

// The minus of a loss comes from the number itself, and zero gets no sign: 0.125 gives +12.5%,
// -0.125 gives -12.5%.
std::string signed_percent(double fraction) {
    return (fraction > 0 ? "+" : "") + percent(fraction);
}

std::string signed_fixed(double value, int decimals) {
    return (value > 0 ? "+" : "") + fixed(value, decimals);
}

} // namespace ravelo_data

#include "platform/backend/script/parser.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/cp437.h"
#include "platform/number.h"

namespace platform::script {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i]))
            ++i;
        std::size_t j = i;
        while (j < s.size() && !is_blank(s[j]))
            ++j;
        if (j > i)
            words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

std::optional<int> coordinate(std::string_view text) {
    auto v = parse_integer(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

// Four digits, a dash, two digits, a dash, two digits.
bool date_shaped(std::string_view text) {
    if (text.size() != 10)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 4 || i == 7 ? text[i] != '-' : text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A date_shaped text as a day that exists in the Gregorian calendar.
std::optional<Date> date(std::string_view text) {
    const int y = static_cast<int>(*parse_integer(text.substr(0, 4), 0, 9999));
    const int m = static_cast<int>(*parse_integer(text.substr(5, 2), 0, 99));
    const int d = static_cast<int>(*parse_integer(text.substr(8, 2), 0, 99));
    const std::chrono::year_month_day ymd{std::chrono::year{y},
                                          std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    return Date{y, m, d};
}

// The bytes a named key gives: one, or none for keys the keyboard passes
// over (function and cursor keys, characters with no CP437 byte). Nothing
// for an unknown name.
std::optional<std::string> key_bytes(std::string_view name) {
    static const std::pair<std::string_view, char> named[] = {
        {"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Tab", 9}, {"Space", 32}};
    for (auto [n, b] : named)
        if (name == n)
            return std::string(1, b);
    static const std::string_view passed_over[] = {
        "Up",     "Down",   "Left", "Right", "Home", "End", "PageUp", "PageDown",
        "Insert", "Delete", "F1",   "F2",    "F3",   "F4",  "F5",     "F6",
        "F7",     "F8",     "F9",   "F10",   "F11",  "F12"};
    if (std::find(std::begin(passed_over), std::end(passed_over), name) != std::end(passed_over))
        return std::string();
    if (name.empty())
        return std::nullopt;
    std::size_t pos = 0;
    const char32_t cp = cp437::decode_utf8(name, pos);
    if (pos != name.size())
        return std::nullopt;
    auto byte = cp437::from_unicode(cp);
    return byte ? std::string(1, static_cast<char>(*byte)) : std::string();
}

// One line into the script; an empty string, or what is wrong with it.
std::string parse_line(std::string_view line, int number, Script& script) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
        return {};
    line.remove_prefix(first);
    const auto space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    // type's text: everything after the one space that ends the verb.
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    const auto words = split(rest);

    auto add = [&](Kind kind) -> Command& {
        Command& c = script.commands.emplace_back();
        c.kind = kind;
        c.line = number;
        return c;
    };

    if (verb == "date") {
        if (words.size() != 1 || !date_shaped(words[0]))
            return "date wants YYYY-MM-DD";
        script.date = date(words[0]);
        if (!script.date)
            return "no such date " + std::string(words[0]);
        return {};
    }
    if (verb == "printer") {
        auto port =
            words.size() == 2 ? parse_integer(words[0], 0, printer::ports - 1) : std::nullopt;
        auto status = words.size() == 2 ? parse_integer(words[1], 0, 255) : std::nullopt;
        if (!port || !status)
            return "printer wants a port 0-4 and a status 0-255";
        script.printer_statuses[*port] = static_cast<std::uint8_t>(*status);
        return {};
    }
    if (verb == "printer-job") {
        static const std::pair<std::string_view, printer::JobNews::Fate> fates[] = {
            {"printed", printer::JobNews::Fate::printed},
            {"refused", printer::JobNews::Fate::document_refused},
            {"aborted", printer::JobNews::Fate::aborted},
            {"canceled", printer::JobNews::Fate::canceled},
            {"stopped", printer::JobNews::Fate::stopped},
            {"queued", printer::JobNews::Fate::queued}};
        const auto fate = std::find_if(std::begin(fates), std::end(fates), [&](const auto& f) {
            return !words.empty() && words[0] == f.first;
        });
        if (fate == std::end(fates))
            return "printer-job wants printed, refused, aborted, canceled, stopped or queued";
        // The text after the fate's word and its blanks: the reason, after
        // the queue's name for a job queued.
        std::string_view text =
            rest.substr(static_cast<std::size_t>(words[0].data() - rest.data()) + words[0].size());
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
        printer::JobNews news;
        news.fate = fate->second;
        // A queued job's text is its queue's name first.
        if (news.fate == printer::JobNews::Fate::queued) {
            const std::string_view queue = text.substr(0, text.find_first_of(" \t"));
            news.queue = cp437::from_utf8(queue);
            text.remove_prefix(queue.size());
            text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
        }
        news.reason = cp437::from_utf8(text);
        script.printer_job = news;
        return {};
    }
    if (verb == "move" || verb == "click") {
        auto x = words.size() == 2 ? coordinate(words[0]) : std::nullopt;
        auto y = words.size() == 2 ? coordinate(words[1]) : std::nullopt;
        if (!x || !y)
            return std::string(verb) + " wants X Y";
        Command& move = add(Kind::move);
        move.x = *x;
        move.y = *y;
        if (verb == "click") {
            add(Kind::press);
            add(Kind::release);
        }
        return {};
    }
    static const std::pair<std::string_view, Kind> bare[] = {{"press", Kind::press},
                                                             {"release", Kind::release},
                                                             {"rpress", Kind::rpress},
                                                             {"rrelease", Kind::rrelease},
                                                             {"close", Kind::close}};
    for (auto [name, kind] : bare) {
        if (verb == name) {
            if (!words.empty())
                return std::string(verb) + " takes no arguments";
            add(kind);
            return {};
        }
    }
    if (verb == "key") {
        auto bytes = words.size() == 1 ? key_bytes(words[0]) : std::nullopt;
        if (!bytes)
            return "unknown key '" + std::string(rest) + "'";
        add(Kind::key).bytes = *bytes;
        return {};
    }
    if (verb == "type") {
        add(Kind::type).bytes = cp437::from_utf8(rest);
        return {};
    }
    if (verb == "shot") {
        if (words.size() != 1)
            return "shot wants a file name";
        add(Kind::shot).file = std::string(words[0]);
        return {};
    }
    return "unknown command '" + std::string(verb) + "'";
}

} // namespace

std::variant<Script, Error> parse(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (std::string reason = parse_line(line, number, script); !reason.empty())
            return Error{number, std::move(reason)};
    }
    return script;
}

} // namespace platform::script

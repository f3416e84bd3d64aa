#include "cli/report_page.h"

#include <algorithm>
#include <cctype>

#include "cli/report_assets.h"

namespace ravelo_data {

std::string html_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string script_json(const nlohmann::json& data) {
    const std::string json = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
                 (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else
            out += c;
    }
    return out;
}

bool inlinable(std::string_view script) {
    std::string lower(script);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("</script") == std::string::npos && lower.find("<!--") == std::string::npos;
}

std::string report_page(std::string_view league, std::string_view dates, std::string_view library,
                        const nlohmann::json& data) {
    const std::string name = html_text(league), when = html_text(dates);
    std::string page;
    page.reserve(library.size() + 64 * 1024);
    // The page may load nothing: no address is reached whatever it holds.
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "script-src 'unsafe-inline'; style-src 'unsafe-inline'\">\n<title>";
    page += name + ", " + when;
    page += "</title>\n<style>\n";
    page += REPORT_STYLE;
    page += "</style>\n</head>\n<body>\n<header>\n<h1 id=\"title\">";
    // The dates kept on one line.
    page += name + ", <span class=\"dates\">" + when + "</span>";
    page += "</h1>\n<p id=\"subtitle\"></p>\n<nav id=\"contents\"></nav>\n</header>\n"
            "<main id=\"report\"></main>\n"
            "<noscript><p>The page draws its charts with JavaScript: allow it to see "
            "them.</p></noscript>\n"
            "<script type=\"application/json\" id=\"report-data\">";
    page += script_json(data);
    page += "</script>\n<script>\n";
    page += library;
    page += "\n</script>\n<script>\n";
    page += REPORT_SCRIPT;
    page += "</script>\n</body>\n</html>\n";
    return page;
}

} // namespace ravelo_data

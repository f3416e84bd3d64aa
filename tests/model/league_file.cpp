#include "league_file.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace model_test {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    std::cerr << path << ": " << why << '\n';
    std::exit(2);
}

} // namespace

std::string data_path(const std::string& name) {
    return std::string(RAVELO_MODEL_DATA) + "/" + name;
}

int iso_day(const std::string& date) {
    int y = 0, m = 0, d = 0;
    char dash1 = 0, dash2 = 0;
    std::istringstream in(date);
    in >> y >> dash1 >> m >> dash2 >> d;
    if (!in || dash1 != '-' || dash2 != '-')
        fail(date, "not a date");
    return model::day_number(y, m, d);
}

model::Matches one_goal_wins() {
    model::Matches lows;
    const char* teams[] = {"A", "B", "C", "D"};
    int day = 0;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != j) {
                    const bool home = (day % 2) == 0;
                    lows.add(++day, teams[i], teams[j], home ? 1 : 0, home ? 0 : 1);
                }
    return lows;
}

model::Matches read_league(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        fail(path, "cannot be read");
    model::Matches matches;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field);
        if (fields.size() != 5 && fields.size() != 6)
            fail(path, "a bad line: " + line);
        matches.add(iso_day(fields[0]), fields[1], fields[2], std::stoi(fields[3]),
                    std::stoi(fields[4]), fields.size() == 6 && fields[5] == "j");
    }
    return matches;
}

} // namespace model_test

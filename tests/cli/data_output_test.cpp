// ravelo-data's output made a row or an element at a time: the bytes are
// those of the whole table or document printed at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/output.h"

namespace {

// What a printer writes, read back from a file of its own.
template <typename Print> std::string printed(Print print) {
    // The deleter closes the stream on every way out, and a file from tmpfile is removed once
    // closed.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    print(file.get());
    // A stream that was written must be repositioned or flushed before it is read, and reading has
    // to start at the first byte.
    std::rewind(file.get());
    std::string text;
    // c is an int so that a byte 0xFF stays distinct from EOF.
    for (int c; (c = std::fgetc(file.get())) != EOF;)
        text += static_cast<char>(c);
    return text;
}

// The returned function refers to the array and does not copy it, so the array must outlive it:
// never pass a temporary.
ravelo_data::JsonElements elements_of(const nlohmann::json& array) {
    return [&array](const ravelo_data::JsonSink& sink) {
        for (const nlohmann::json& e : array)
            sink(e);
    };
}

} // namespace

TEST(DataOutput, AJsonArrayMadeAnElementAtATimeIsTheWholeArraysText) {
    const nlohmann::json arrays[] = {
        nlohmann::json::array(),
        {{{"date", "1995-09-01"}, {"home", "KOTKAT"}, {"home_goals", 3}}},
        {{{"remarks", "a line\nanother, \"quoted\" \xC3\xA4"}, {"overtime", true}},
         {{"nested", {{"list", {1, 2.5, nullptr}}, {"empty", nlohmann::json::object()}}}},
         {{"none", nlohmann::json::array()}}},
        {1, "two", nullptr, 0.1},
    };
    // Keys are kept sorted, so "predictions" falls between "league" and "rps", then last after
    // "a", then first before "text" and "zz". The third object also holds that key deeper down and
    // its text inside a string, neither of which may be taken for the member's place.
    const nlohmann::json objects[] = {
        {{"league", "ELITSER"}, {"rps", 0.2}},
        {{"a", 1}},
        {{"zz", {{"deep", {{"predictions", nullptr}}}}}, {"text", "\n  \"predictions\": null"}},
    };
    for (const nlohmann::json& array : arrays) {
        SCOPED_TRACE(array.dump());
        EXPECT_EQ(printed([&](std::FILE* f) { ravelo_data::print_json(elements_of(array), f); }),
                  printed([&](std::FILE* f) { ravelo_data::print_json(array, f); }));
        for (const nlohmann::json& object : objects) {
            SCOPED_TRACE(object.dump());
            nlohmann::json whole = object;
            whole["predictions"] = array;
            EXPECT_EQ(printed([&](std::FILE* f) {
                          ravelo_data::print_json(object, "predictions", elements_of(array), f);
                      }),
                      printed([&](std::FILE* f) { ravelo_data::print_json(whole, f); }));
        }
    }
}

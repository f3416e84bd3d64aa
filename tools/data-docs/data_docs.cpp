// Writes ravelo-data's man page and bash completion at build time, from
// the program's command line as ravelo-data itself builds it:
//   ravelo_data_docs TEMPLATE MAN-PAGE COMPLETION
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/command_docs.h"
#include "cli/command_table.h"

namespace {

// Returns true only if the file opened and all the text went out: closing first flushes the
// buffer, so an error that shows up only at that point still sets the stream's fail state.
bool write(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: ravelo_data_docs TEMPLATE MAN-PAGE COMPLETION\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file stream, not the string stream: an empty template sets the fail state on the
    // latter alone, and so passes as empty text.
    if (!in) {
        std::fprintf(stderr, "ravelo_data_docs: cannot read %s\n", argv[1]);
        return 1;
    }
    CLI::App app;
    ravelo_data::Global global;
    ravelo_data::describe_program(app, global);
    try {
        // The man page goes first; if it fails, the completion is not attempted, and if the
        // completion fails, the new man page stays on disk.
        if (!write(argv[2], ravelo_data::man_page(app, text.str())) ||
            !write(argv[3], ravelo_data::bash_completion(app))) {
            std::fputs("ravelo_data_docs: cannot write its files\n", stderr);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravelo_data_docs: %s\n", e.what());
        return 1;
    }
    return 0;
}

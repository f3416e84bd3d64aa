// A print file as the pages a printer that is no raw queue gets, for the
// README's picture of a printed page:
//   ravelo_print_page FILE NAME LEAGUE DATE OUT.pdf
// FILE is a print file (code page 437), whose lines each make one row as
// they do in every variant of printing; NAME, LEAGUE and DATE (UTF-8) make
// the running title. The sheet is A4.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "platform/printing/page.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: ravelo_print_page FILE NAME LEAGUE DATE OUT.pdf\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "ravelo_print_page: cannot read %s\n", argv[1]);
        return 1;
    }
    namespace cp437 = platform::cp437;
    const std::string name = cp437::from_utf8(argv[2]), league = cp437::from_utf8(argv[3]),
                      date = cp437::from_utf8(argv[4]);
    const auto pdf = platform::printing::page::pdf(bytes.str(), {name, league, date},
                                                   platform::printing::page::a4);
    if (!pdf) {
        std::fprintf(stderr, "ravelo_print_page: no PDF (is fonts-dejavu-core installed?)\n");
        return 1;
    }
    std::ofstream out(argv[5], std::ios::binary);
    out << *pdf;
    out.close();
    if (!out) {
        std::fprintf(stderr, "ravelo_print_page: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}

# Writes the report page's style sheet and script into a C++ file as two
# strings (cli/report_assets.h), so that the program carries them and the
# page needs no file beside it. Run at build time:
#   cmake -DSTYLE=report.css -DSCRIPT=report.js -DOUTPUT=report_assets.cpp -P embed.cmake
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
# The raw strings' delimiter must not occur in what they hold, and neither
# must anything that would end the page's own elements.
foreach(text IN ITEMS style script)
    string(FIND "${${text}}" ")page\"" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${${text}} holds )page\", which ends the string it is put in")
    endif()
    string(TOLOWER "${${text}}" lower)
    string(FIND "${lower}" "</s" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the report's ${text} holds </s, which would end its element")
    endif()
endforeach()
file(WRITE ${OUTPUT}.new "// Made at build time by cli/report/embed.cmake from cli/report/.
#include \"cli/report_assets.h\"

namespace ravelo_data {

const char REPORT_STYLE[] = R\"page(${style})page\";
const char REPORT_SCRIPT[] = R\"page(${script})page\";

} // namespace ravelo_data
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

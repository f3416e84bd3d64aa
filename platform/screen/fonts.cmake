# Font tables are generated at build time from Debian's font packages.
set(RAVELO_FONT_SOURCES "")

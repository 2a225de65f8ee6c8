// Built into tolvia_core and the speech program only by a sanitizer build (-DTOLVIA_SANITIZE=...).
//
// Leaks of the system's own libraries that are not the program's to mend: D-Bus keeps the
// buffers of a connection for the life of the process, and Qt's X11 platform opens one for the
// desktop's accessibility and theme services; fontconfig keeps its configuration cache for the
// life of the process (the speech program's tray menu loads it). Everything else still stops
// the test.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}

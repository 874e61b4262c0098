// The page's side of the program's standard output (standard_output.cpp):
// a line, without its newline, to the page's print.
mergeInto(LibraryManager.library, {
    printLine: function (line) {
        out(UTF8ToString(line));
    },
});

#pragma once

// Counts the keyboard and pointer queries this process sends to the X display, whichever library
// sends them (the engine or the window library): the Xlib calls are wrapped for the whole test
// program, so a per-key query anywhere on the input path shows in the count.
namespace qvtest {

struct DisplayQueryTally {
    // Whole-keyboard queries (XQueryKeymap) and pointer queries (XQueryPointer) since start.
    static long keyboardQueries();
    static long pointerQueries();
};

} // namespace qvtest

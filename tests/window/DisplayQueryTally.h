#pragma once

// Counts the keyboard, pointer and focus queries this process sends to the X display, whichever library
// sends them (the engine or the window library): the Xlib calls are wrapped for the whole test
// program, so a per-key query anywhere on the input path shows in the count.
namespace qvtest {

struct DisplayQueryTally {
    // Whole-keyboard queries (XQueryKeymap), pointer queries (XQueryPointer) and focus queries
    // (XGetInputFocus) since start.
    static long keyboardQueries();
    static long pointerQueries();
    static long focusQueries();
};

} // namespace qvtest

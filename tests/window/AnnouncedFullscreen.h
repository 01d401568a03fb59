#pragma once

// Xlib's connection type, kept out of this header so that its macros stay out of the tests.
struct _XDisplay;

namespace qvtest {

// While it lives, the display's root window says that a window manager runs and can make windows
// fullscreen, as desktop managers announce it, but nothing acts on the requests: a window manager
// that ignores fullscreen, as some do for windows they place otherwise.
class AnnouncedFullscreen {
public:
    AnnouncedFullscreen();
    ~AnnouncedFullscreen();
    AnnouncedFullscreen(const AnnouncedFullscreen&) = delete;
    AnnouncedFullscreen& operator=(const AnnouncedFullscreen&) = delete;

    // Whether the announcement could be made.
    bool isAnnounced() const { return m_display != nullptr; }

private:
    _XDisplay* m_display = nullptr;
};

} // namespace qvtest

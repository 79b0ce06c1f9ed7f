// Times what a learner waits for when a window comes: runs a command (a key
// press, say), then asks the X server every 5 ms for a top-level window whose
// title holds the given words, until it is on screen and until it shows text:
// its area above the button row mostly light, some dark pixels, and different
// from what the screen showed there before the command. Prints
// "<on screen ms> <text ms>" from the command's start, -1 for what did not
// come within the limit. For a server without a window manager: the windows
// looked at are the root window's children and their children.
//
//   bench_window_text_drawn <title words> <command> [limit in seconds]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // a window gone meanwhile

bool Titled(Display* display, Window window, const char* words)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool hit = std::strstr(name, words) != nullptr;
    XFree(name);
    XWindowAttributes attributes;
    return hit && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

Window Find(Display* display, Window parent, const char* words, int depth)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        if (Titled(display, children[i], words))
            found = children[i];
        else if (depth > 1)
            found = Find(display, children[i], words, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

struct ImageFree {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageFree>;

// Text on a page: more than half of the area light, some dark pixels but not
// many (a black, not yet drawn window is all dark), and a fair part of it
// changed since before the command.
bool ShowsText(Display* display, Window window, const XImage& before)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const int width = attributes.width;
    const int height = attributes.height > 70 ? attributes.height - 50 : attributes.height;
    const Image image(XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap));
    if (!image)
        return false;
    long dark = 0;
    long light = 0;
    long changed = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const unsigned long pixel = XGetPixel(image.get(), i, j);
            const int sx = x + i;
            const int sy = y + j;
            if (sx >= 0 && sy >= 0 && sx < before.width && sy < before.height
                && XGetPixel(const_cast<XImage*>(&before), sx, sy) != pixel)
                ++changed;
            const int level = int(((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255)) / 3;
            if (level < 100)
                ++dark;
            else if (level > 200)
                ++light;
        }
    const long area = long(width) * height;
    return light > area / 2 && dark > 150 && dark < area / 5 && changed > area / 50;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <title words> <command> [limit in seconds]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    const Image before(XGetImage(display, root, 0, 0, screen.width, screen.height, AllPlanes, ZPixmap));
    const double limit = argc > 3 ? std::atof(argv[3]) : 120;

    const Clock::time_point start = Clock::now();
    if (std::system(argv[2]) != 0)
        return 3;
    Window window = 0;
    long long shown = -1;
    long long text = -1;
    while (MsSince(start) < limit * 1000) {
        if (!window && (window = Find(display, root, argv[1], 2)))
            shown = MsSince(start);
        if (window && before && ShowsText(display, window, *before)) {
            text = MsSince(start);
            break;
        }
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("%lld %lld\n", shown, text);
    XCloseDisplay(display);
    return 0;
}

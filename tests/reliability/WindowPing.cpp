// kv4-window-ping WINDOW [MILLISECONDS]: asks a window's program whether it still answers, as a
// window manager does before it offers to end a program that hangs: a _NET_WM_PING message,
// which the program's event loop sends back to the root window. Exit 0 when it came back in
// time (5000 ms unless told), 1 when it did not, 2 when the window cannot be asked (gone).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kv4-window-ping WINDOW [MILLISECONDS]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const long timeoutMs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5000;
    Display* display = XOpenDisplay(nullptr);
    if (!display || window == 0) {
        std::fprintf(stderr, "kv4-window-ping: no display or no window\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // A window gone meanwhile is no answer either way.
    XSetErrorHandler([](Display*, XErrorEvent*) -> int { std::exit(2); });
    // The answer goes to the root window, for those that listen to its structure (Qt) or its
    // children's (in X, selecting substructure-redirect is the window manager's alone).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    // A time stamp of our own, to know our answer from a window manager's.
    const long stamp =
        static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    if (!XSendEvent(display, window, False, NoEventMask, &event)) {
        std::fprintf(stderr, "kv4-window-ping: cannot send to 0x%lx\n", window);
        return 2;
    }
    XSync(display, False);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(display)) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
                answer.xclient.data.l[1] == stamp) {
                XCloseDisplay(display);
                return 0;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
    XCloseDisplay(display);
    return 1;
}

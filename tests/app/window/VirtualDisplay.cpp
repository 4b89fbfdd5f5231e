/*
 * Spawns an Xvfb child process, learns its display number through a pipe, and keeps an Xlib
 * connection of its own for sending mouse input and a close request to a window. When a step of
 * the constructor fails, the connection stays unset and a problem text is recorded, so the input
 * calls need a display that came up. UseSdlWindow has to succeed before MoveTo or
 * AskWindowToClose, as both work on the window id it stores.
 */
#include "tests/app/window/VirtualDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct VirtualDisplay::X {
    Display* display = nullptr;
    Window window = 0;
};

namespace {

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        auto candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

}

VirtualDisplay::VirtualDisplay()
{
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        _problem = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        _problem = "no pipe for Xvfb";
        return;
    }
    // Xvfb picks a free display itself and writes its number once it accepts clients.
    std::vector<std::string> arguments { xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
        "-nolisten", "tcp" };
    // These pointers reach into the strings of arguments, which must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, Xvfb holds the only one: if it dies, read returns 0 at
    // once instead of poll waiting out its timeout.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        _pid = -1;
        _problem = "Xvfb does not start";
        return;
    }
    std::string number;
    pollfd wait { fds[0], POLLIN, 0 };
    // The 15 seconds start anew for each byte. The bytes "9" and newline give the name ":9".
    while (poll(&wait, 1, 15000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        _problem = "Xvfb did not come up";
        return;
    }
    _name = ":" + number;
    auto x = std::make_unique<X>();
    x->display = XOpenDisplay(_name.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    if (!x->display || !XTestQueryExtension(x->display, &event, &error, &major, &minor)) {
        if (x->display)
            XCloseDisplay(x->display);
        _problem = "Xvfb " + _name + " takes no test input";
        return;
    }
    _x = std::move(x);
}

VirtualDisplay::~VirtualDisplay()
{
    if (_x && _x->display)
        XCloseDisplay(_x->display);
    // The check matters because kill with -1 would signal every process it may reach. A child that
    // started but gave no usable display is ended and reaped here too.
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) { }
    }
}

bool VirtualDisplay::UseSdlWindow(unsigned sdlWindowId)
{
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    SDL_SysWMinfo info;
    // SDL compares this version with its own, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!_x || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    // Window ids hold across the whole X server, so one made on SDL's connection works on this
    // one.
    _x->window = info.info.x11.window;
    return true;
}

void VirtualDisplay::MoveTo(int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(_x->display, _x->window, DefaultRootWindow(_x->display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(_x->display, -1, rootX, rootY, CurrentTime);
    // Xlib buffers requests; without the flush the motion could stay in this process.
    XFlush(_x->display);
}

void VirtualDisplay::Button(int button, bool down)
{
    XTestFakeButtonEvent(_x->display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XFlush(_x->display);
}

void VirtualDisplay::AskWindowToClose()
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = _x->window;
    event.xclient.message_type = XInternAtom(_x->display, "WM_PROTOCOLS", False);
    // Format 32 makes the receiver read the data as the longs set below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(_x->display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(_x->display, _x->window, False, NoEventMask, &event);
    XFlush(_x->display);
}

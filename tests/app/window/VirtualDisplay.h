#pragma once
#include <memory>
#include <string>

// A virtual X display (Xvfb) for one test, and a hand on its mouse: presses go through the X
// server (XTest), so a window sees them as it sees a real mouse. Kept apart from the tests so
// that X's macros (None, Bool, Status) stay out of the game's headers.
class VirtualDisplay {
public:
    // Starts Xvfb on a free display; IsRunning tells whether it came up, Problem why not.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool IsRunning() const { return _x != nullptr; }
    const std::string& Problem() const { return _problem; }
    const std::string& Name() const { return _name; } // ":N", for DISPLAY

    // The SDL window with this id becomes the one the mouse acts on; false when it has no X window.
    bool UseSdlWindow(unsigned sdlWindowId);
    // Window pixels, top-left origin, as SDL counts them.
    void MoveTo(int x, int y);
    void Button(int button, bool down); // 1 left, 4 and 5 the wheel
    // What the window manager's close button sends.
    void AskWindowToClose();

private:
    struct X;
    int _pid = -1;
    std::string _name;
    std::string _problem;
    std::unique_ptr<X> _x;
};

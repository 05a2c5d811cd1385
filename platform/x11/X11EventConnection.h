#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

typedef struct _XDisplay Display;
class QSocketNotifier;

namespace ondravell::platform {

// An Xlib connection of a service's own, whose events the Qt event loop hands to the service.
class X11EventConnection {
public:
    X11EventConnection();
    ~X11EventConnection();
    X11EventConnection(const X11EventConnection&) = delete;
    X11EventConnection& operator=(const X11EventConnection&) = delete;

    // Takes over `display`, already set up for the events wanted; `onEvents` runs on the event loop
    // whenever events may be waiting.
    void watch(Display* display, std::function<void()> onEvents);

    // An XInput 2 raw event: what the server saw of a device, before any window or grab had it.
    struct RawInput {
        int type = 0;           // XI_RawKeyPress, XI_RawButtonRelease, ...
        int detail = 0;         // the key code or the button
        unsigned long time = 0; // the server's time
        int flags = 0;
    };
    // Opens a connection of its own to $DISPLAY that hears `rawTypes` (XI_RawKeyPress, ...) of every
    // master device on the root window, from every input the server handles after this returns, and
    // watches it as `watch` does. False without an X server or XInput 2.2.
    bool watchRawInput(std::initializer_list<int> rawTypes, std::function<void()> onEvents);
    // Hands each raw event waiting on the connection to `handle`, in order; other events are dropped.
    // `handle` must not close the connection.
    void readRawInput(const std::function<void(const RawInput&)>& handle);
    // Closes the connection; safe from within `onEvents`.
    void close();
    Display* display() const { return display_; }
    // A round trip may move events from the socket into Xlib's queue, where the socket watch no longer
    // sees them: this hands them over on the next turn of the event loop.
    void readQueuedLater();

private:
    Display* display_ = nullptr;
    int xiOpcode_ = 0;
    std::function<void()> onEvents_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace ondravell::platform

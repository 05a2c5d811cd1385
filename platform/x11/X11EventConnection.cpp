#include "platform/x11/X11EventConnection.h"

#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace ondravell::platform {

X11EventConnection::X11EventConnection() = default;

X11EventConnection::~X11EventConnection() {
    close();
}

void X11EventConnection::watch(Display* display, std::function<void()> onEvents) {
    close();
    display_ = display;
    onEvents_ = std::move(onEvents);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { onEvents_(); });
}

bool X11EventConnection::watchRawInput(std::initializer_list<int> rawTypes, std::function<void()> onEvents) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // Announcing 2.2 matters: the server sends raw events to clients of 2.0 only while no other
    // client grabs the device, and a press in any window grabs the pointer until the release.
    int opcode = 0, event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return false;
    }
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    for (int type : rawTypes)
        XISetMask(mask, type);
    XIEventMask eventMask{XIAllMasterDevices, static_cast<int>(sizeof(mask)), mask};
    XISelectEvents(display, DefaultRootWindow(display), &eventMask, 1);
    // A round trip, so that input made right after this returns is already heard: a flush alone lets
    // another client's input reach the server first.
    XSync(display, False);
    watch(display, std::move(onEvents));
    xiOpcode_ = opcode;
    return true;
}

void X11EventConnection::readRawInput(const std::function<void(const RawInput&)>& handle) {
    while (display_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != xiOpcode_ ||
            !XGetEventData(display_, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        handle(RawInput{cookie->evtype, raw->detail, raw->time, raw->flags});
        XFreeEventData(display_, cookie);
    }
}

void X11EventConnection::close() {
    // The notifier may be delivering its own signal right now.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    if (display_)
        XCloseDisplay(display_);
    display_ = nullptr;
}

void X11EventConnection::readQueuedLater() {
    if (display_ && notifier_ && XQLength(display_) > 0)
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { onEvents_(); }, Qt::QueuedConnection);
}

} // namespace ondravell::platform

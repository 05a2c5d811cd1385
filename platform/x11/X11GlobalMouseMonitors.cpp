#include "platform/x11/X11GlobalMouseMonitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <cmath>
#include <utility>
#include <vector>

namespace ondravell::platform {

namespace {

constexpr int leftButton = 1;
constexpr int rightButton = 3;
// Buttons 4 to 7 are the wheel's four directions.
constexpr int firstWheelButton = 4;
constexpr int lastWheelButton = 7;

} // namespace

X11GlobalMouseMonitors::X11GlobalMouseMonitors(Options options) : options_(std::move(options)) {}

X11GlobalMouseMonitors::~X11GlobalMouseMonitors() {
    disconnect();
}

std::optional<GlobalMouseMonitors::Token> X11GlobalMouseMonitors::install(Kind kind, Handler handler) {
    if (!display_ && !connect())
        return std::nullopt;
    return monitors_.add(kind, std::move(handler));
}

void X11GlobalMouseMonitors::remove(Token token) {
    monitors_.remove(token);
    if (monitors_.empty())
        disconnect();
}

bool X11GlobalMouseMonitors::connect() {
    if (!connection_.watchRawInput({XI_RawButtonPress, XI_RawButtonRelease}, [this] { readEvents(); }))
        return false;
    display_ = connection_.display();
    return true;
}

void X11GlobalMouseMonitors::disconnect() {
    // A handler may remove the last monitor from within the connection's own event handling.
    connection_.close();
    display_ = nullptr;
    hasPressed_ = false;
    leftPressIsOwn_ = false;
}

X11GlobalMouseMonitors::Event X11GlobalMouseMonitors::eventAtPointer(int clickCount) const {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int buttons = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX, &winY,
                  &buttons);
    return Event{static_cast<double>(rootX), static_cast<double>(rootY), clickCount};
}

void X11GlobalMouseMonitors::readEvents() {
    // Handlers may remove the last monitor and so close the connection: collect first, dispatch after.
    std::vector<std::pair<Kind, Event>> pending;
    connection_.readRawInput([this, &pending](const X11EventConnection::RawInput& raw) {
        const bool press = raw.type == XI_RawButtonPress;
        const std::size_t before = pending.size();
        if (raw.detail == leftButton) {
            if (press) {
                Event at = eventAtPointer(1);
                bool repeats =
                    hasPressed_ &&
                    raw.time - lastPressTime_ <= static_cast<unsigned long>(options_.doubleClickIntervalMs) &&
                    std::hypot(at.x - lastPressX_, at.y - lastPressY_) <= options_.doubleClickDistance;
                clickCount_ = repeats ? clickCount_ + 1 : 1;
                hasPressed_ = true;
                lastPressTime_ = raw.time;
                lastPressX_ = at.x;
                lastPressY_ = at.y;
                at.clickCount = clickCount_;
                pending.emplace_back(Kind::leftMouseDown, at);
            } else {
                pending.emplace_back(Kind::leftMouseUp, eventAtPointer(std::max(clickCount_, 1)));
            }
        } else if (press && raw.detail == rightButton) {
            pending.emplace_back(Kind::rightMouseDown, eventAtPointer(1));
        } else if (press && raw.detail >= firstWheelButton && raw.detail <= lastWheelButton) {
            pending.emplace_back(Kind::scrollWheel, eventAtPointer(0));
        }
        if (pending.size() > before)
            pending.back().second.serverTime = static_cast<std::uint32_t>(raw.time);
    });
    for (const auto& [kind, event] : pending) {
        // A click on one of our buttons often closes its window before the release is read: the
        // release belongs to the press, so it is ours too and never ends a gesture elsewhere.
        if (kind == Kind::leftMouseUp && std::exchange(leftPressIsOwn_, false))
            continue;
        const bool own = options_.isOwnWindowAt && options_.isOwnWindowAt(event.x, event.y);
        if (kind == Kind::leftMouseDown)
            leftPressIsOwn_ = own;
        if (!own)
            monitors_.dispatch(kind, event);
    }
}

} // namespace ondravell::platform

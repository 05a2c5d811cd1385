#pragma once

#include "platform/UserInputWatch.h"
#include "platform/x11/X11EventConnection.h"

namespace ondravell::platform {

// The user's presses as the X server of $DISPLAY sees them (XInput 2 raw key and button presses on a
// connection of its own), over every window it shows. The connection exists only while a watch runs
// and until its first press, so no keystroke wakes the program otherwise. Input the server handled
// before `begin()` returned is never heard; asked, the server is asked for what it handled meanwhile.
class X11UserInputWatch final : public UserInputWatch {
public:
    X11UserInputWatch() = default;
    X11UserInputWatch(const X11UserInputWatch&) = delete;
    X11UserInputWatch& operator=(const X11UserInputWatch&) = delete;

    void begin() override;
    void askPressed(std::function<void(std::optional<bool>)> done) override;
    void end() override;

private:
    void readEvents();

    enum class State { none, watching, pressed };
    State state_ = State::none;
    X11EventConnection connection_;
};

} // namespace ondravell::platform

// The input a test sends the program, made by XTest and followed by the model.
#include <gtest/gtest.h>

#include "harness.h"
#include "xtest_input.h"

namespace e2e {

namespace {

// Turns each request of a test into an Input, which send() hands first to the X server and then to
// model_, so that the model ends up where the program should. Single inputs pass through
// sendOne(), which waits for the server after each; burst() shares one Placement among its inputs
// and only flushes at the end. Both leave a wording of the input in lastInput_, which this
// function makes for pointer and button.
std::string inputText(const Input& input)
{
    switch (input.kind) {
    case Input::Kind::key:
        return input.keysym;
    case Input::Kind::moveTo:
        return "a move to " + std::to_string(input.x) + "," + std::to_string(input.y);
    case Input::Kind::moveBy:
        return "a move by " + std::to_string(input.x) + "," + std::to_string(input.y);
    case Input::Kind::button:
        return std::string(input.press ? "a press" : "a release") + " of button " + std::to_string(input.number);
    }
    return "";
}

}  // namespace

// The Input keeps only the pointer, so the keysym's text must outlive it, as a literal does.
Input keyInput(const char* keysym) { return {Input::Kind::key, keysym, 0, 0, 0, false}; }
Input moveInput(int x, int y) { return {Input::Kind::moveTo, nullptr, x, y, 0, false}; }
Input moveByInput(int dx, int dy) { return {Input::Kind::moveBy, nullptr, dx, dy, 0, false}; }
Input buttonInput(int number, bool press) { return {Input::Kind::button, nullptr, 0, 0, number, press}; }

void Walkthrough::focus()
{
    moveTo(5, 5);
    focusWindow(window_);
}

void Walkthrough::key(const char* keysym) { sendOne(keyInput(keysym), keysym); }

void Walkthrough::moveTo(int x, int y)
{
    const Input input = moveInput(x, y);
    sendOne(input, inputText(input));
}

void Walkthrough::button(int number, bool press)
{
    const Input input = buttonInput(number, press);
    sendOne(input, inputText(input));
}

// No Input is made here: the model is not told, and lastInput_ still names the input before.
void Walkthrough::resize(int width, int height) { resizeWindow(window_, width, height); }

void Walkthrough::burst(const std::vector<Input>& inputs)
{
    if (inputs.empty()) {
        return;
    }
    // Shared by the whole burst, so the window must not move or change size until the last input
    // is sent.
    Placement placement;
    for (const Input& input : inputs) {
        send(input, placement);
    }
    flushInput();
    lastInput_ = "a burst of " + std::to_string(inputs.size()) + " inputs ending with " + inputText(inputs.back());
}

void Walkthrough::sendOne(const Input& input, const std::string& description)
{
    // The harness's own keys are no input of the test's, for failure messages.
    if (!description.empty()) {
        lastInput_ = description;
    }
    // A new one for each single input, so that a resize since the last is seen.
    Placement placement;
    send(input, placement);
    syncInput();
}

void Walkthrough::send(const Input& input, Placement& placement)
{
    // The window's place is asked once, and only for the pointer: the server
    // answers only after all input sent before, which would hold a burst back.
    if (input.kind != Input::Kind::key && !placement.known) {
        placement.origin = onScreen(window_, {0, 0});
        placement.size = geometry();
        placement.known = true;
    }
    const auto inWindow = [&](Point at) {
        return at.x >= 0 && at.y >= 0 && at.x < placement.size.width && at.y < placement.size.height;
    };
    const auto inWindowCoordinates = [&](Point screen) {
        return Point{screen.x - placement.origin.x, screen.y - placement.origin.y};
    };
    switch (input.kind) {
    case Input::Kind::key:
        fakeKey(input.keysym);
        if (!modelKey(model_, input.keysym)) {
            ADD_FAILURE() << "the harness does not know what GLUT makes of the key " << input.keysym;
        }
        break;
    case Input::Kind::moveTo:
    case Input::Kind::moveBy: {
        const Point from = pointer();
        // With the window's corner at 100,50, a moveTo of 5,5 aims at 105,55; a moveBy of -40,30
        // from 320,140 aims at 280,170.
        const Point to = input.kind == Input::Kind::moveTo
                             ? Point{placement.origin.x + input.x, placement.origin.y + input.y}
                             : Point{from.x + input.x, from.y + input.y};
        if (fakeMotion(to)) {
            // The pointer is asked again because fakeMotion() may have stopped it at the screen's
            // edge, short of `to`.
            const Point now = inWindowCoordinates(pointer());
            modelMotion(model_, now.x, now.y);
        }
        break;
    }
    case Input::Kind::button: {
        fakeButton(input.number, input.press);
        // A button event carries no place of its own: it happens where the moves before it left
        // the pointer.
        const Point at = inWindowCoordinates(pointer());
        modelButton(model_, input.number, input.press, at.x, at.y, inWindow(at));
        break;
    }
    }
}

}  // namespace e2e

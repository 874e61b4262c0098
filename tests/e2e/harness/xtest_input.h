// Input for the program as a user gives it, made by the X server itself
// through XTest: keys by their X names (keysyms), the pointer, mouse buttons.
// Each call only queues its request; syncInput() waits until the server has
// done all queued, flushInput() only sends them.
#pragma once

#include <string>

#include "x_window.h"

namespace e2e {

void fakeKey(const char* keysym);  // pressed and released
void fakeButton(int number, bool press);
// Moves the pointer to `to` on the screen, kept on it as the server keeps it.
// Gives whether it moved: where it already is, the server makes no event.
bool fakeMotion(Point to);
// Where the pointer is on the screen, as the requests sent so far leave it.
Point pointer();
// A point of the window on the screen.
Point onScreen(WindowId window, Point inWindow);

// Gives the window the keyboard's input, and waits until it has it.
void focusWindow(WindowId window);

void syncInput();
void flushInput();

// The key code the X server gives a keysym, and the keysym's name for a code.
unsigned keyCode(const char* keysym);
std::string keyName(unsigned code);

}  // namespace e2e

// Lets the page's own code watch the program run: an observer hears of every
// callback of the program that GLUT runs, which one and with what arguments,
// just before it runs and just after it returns.
#pragma once

enum class ProgramCallback { reshape, display, keyboard, special, mouse, motion };
enum class CallbackPhase { before, after };

// `arguments` are the callback's own, in order (the keyboard's character as
// an int), the rest 0. A callback that ends the program has no `after`.
using ProgramCallbackObserver = void (*)(ProgramCallback callback, CallbackPhase phase, const int arguments[4]);

// One observer at a time; nullptr for none.
void observeProgramCallbacks(ProgramCallbackObserver observer);

// Lets the page's own code watch the program run: an observer hears of every
// callback of the program that GLUT runs, which one and with what arguments,
// just before it runs and just after it returns, with what it did through
// GLUT.
#pragma once

enum class ProgramCallback { reshape, display, keyboard, special, mouse, motion };
enum class CallbackPhase { before, after };

// What a callback did through GLUT: whether it asked for a frame
// (glutPostRedisplay), and whether it ended the program, with the status it
// gave exit(). All false before the callback.
struct CallbackOutcome {
    bool redisplayAsked;
    bool ended;
    int exitStatus;
};

// `arguments` are the callback's own, in order (the keyboard's character as
// an int), the rest 0. A callback that ends the program is heard of after it
// too, before the page is told of the end.
using ProgramCallbackObserver = void (*)(ProgramCallback callback, CallbackPhase phase, const int arguments[4],
                                         CallbackOutcome outcome);

// One observer at a time; nullptr for none.
void observeProgramCallbacks(ProgramCallbackObserver observer);

// The latest input as the page's panel tells it: the input and the rule it
// applied, in names of the page's words, which the page gives in its reader's
// language ("Up" then "stepCamera(0.1)", told "Up: stepCamera(0.1)" or
// "Haut : stepCamera(0.1)"), and the rule as code. Its numbers are kept as
// the program holds them, for the page to write (panel_numbers.js).
#pragma once

#include "controls.h"
#include "program_callbacks.h"

struct InputWords {
    char text[96];      // wordMark around each word's name; a mark where each number goes
    double numbers[4];  // in the order they go
    int numberCount;
};

constexpr char wordMark = '\x1d';
constexpr char numberMark = '\x1f';      // a number for reading, in the reader's language
constexpr char codeNumberMark = '\x1e';  // a number of code, as code writes it in any language

// Told after the input is applied, from what the program did with it: a
// key that ended the program (with exit()'s status) or asked for a frame; a
// special key that moved the camera, by the rule the key applies; a motion
// that moved the drag record from `before`, by the step it took; a button
// event, with whether motion walked before it.
InputWords wordsForKey(unsigned char key, const CallbackOutcome& outcome);
InputWords wordsForSpecialKey(int key, bool cameraMoved);
InputWords wordsForMotion(const DragState& before);
InputWords wordsForButton(int button, int state, bool walkedBefore);

// The same words with the same numbers.
bool toldAlike(const InputWords& a, const InputWords& b);

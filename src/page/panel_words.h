// The latest input as the page's panel tells it. For reading: the input and
// the rule it applied, in names of the page's words (wordMark around each),
// which the page gives in its reader's language ("Up: stepCamera(0.1)",
// "Flèche haut : stepCamera(0.1)"). Then, after valueMark, its value, the
// same in any language: the callback with the arguments the program uses,
// and the rule as code ("handleSpecialKey(101): stepCamera(0.1)"), which the
// text for reading tells at ruleMark. Its numbers are kept as the program
// holds them, for the page to write (panel_numbers.js).
#pragma once

#include "controls.h"
#include "program_callbacks.h"

struct InputWords {
    char text[160];     // for reading, valueMark, then the value
    double numbers[8];  // in the order their marks go
    int numberCount;
};

constexpr char wordMark = '\x1d';
constexpr char valueMark = '\x1c';
constexpr char ruleMark = '\x1b';        // where the text for reading tells the value's rule
constexpr char numberMark = '\x1f';      // a number for reading, in the reader's language
constexpr char codeNumberMark = '\x1e';  // a number of code, as code writes it in any language

// Told after the input is applied, from what the program did with it: a
// key that ended the program (with exit()'s status) or asked for a frame; a
// special key that moved the camera, by the rule the key applies; a motion
// that moved the drag record from `before`, by the step it took; a button
// event, with whether motion walked before it. `arguments` are the
// callback's own, as its observer hears them (program_callbacks.h).
InputWords wordsForKey(const int arguments[4], const CallbackOutcome& outcome);
InputWords wordsForSpecialKey(const int arguments[4], bool cameraMoved);
InputWords wordsForMotion(const int arguments[4], const DragState& before);
InputWords wordsForButton(const int arguments[4], bool walkedBefore);

// The same words with the same numbers.
bool toldAlike(const InputWords& a, const InputWords& b);

// The latest input as the page's panel tells it: the input and the rule it
// applied, in names of the page's words, which the page gives in its reader's
// language ("Up" then "stepCamera(0.1)", told "Up: stepCamera(0.1)" or
// "Haut : stepCamera(0.1)"), and the rule as code. Its numbers are kept as
// the program holds them, for the page to write (panel_numbers.js).
#pragma once

struct InputWords {
    char text[96];      // wordMark around each word's name; a mark where each number goes
    double numbers[4];  // in the order they go
    int numberCount;
};

constexpr char wordMark = '\x1d';
constexpr char numberMark = '\x1f';      // a number for reading, in the reader's language
constexpr char codeNumberMark = '\x1e';  // a number of code, as code writes it in any language

// Told before the input is applied: what the controls will do with it.
InputWords wordsForKey(unsigned char key);
InputWords wordsForSpecialKey(int key);
InputWords wordsForMotion(int x, int y);

// Told after a button event is applied, with whether motion walked before it.
InputWords wordsForButton(int button, int state, bool walkedBefore);

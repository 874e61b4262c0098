// The latest input as the page's panel tells it. For reading: the input and
// the rule it applied, in names of the page's words (wordMark around each),
// which the page gives in its reader's language ("Up: stepCamera(0.1)",
// "Flèche haut : stepCamera(0.1)"). Then, after valueMark, its value, the
// same in any language: the callback with the arguments the program uses,
// and the rule as code ("handleSpecialKey(101): stepCamera(0.1)"), which the
// text for reading tells at ruleMark. Its numbers are kept as the program
// holds them, for the page to write (panel_numbers.js).
#pragma once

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

// Told before the input is applied: what the controls will do with it.
InputWords wordsForKey(unsigned char key);
InputWords wordsForSpecialKey(int key);
InputWords wordsForMotion(int x, int y);

// Told after a button event is applied, with whether motion walked before it.
InputWords wordsForButton(int button, int state, int x, int y, bool walkedBefore);

// The latest input as the page's panel tells it: the input and the rule it
// applied, in the program's own words ("Up: stepCamera(0.1)", "right button
// pressed: motion no longer walks"). Its numbers are kept as the program
// holds them, for the page to write for reading (panel.js).
#pragma once

struct InputWords {
    char text[96];      // numberMark where each number goes
    double numbers[4];  // in the order they go
    int numberCount;
};

constexpr char numberMark = '\x1f';

// Told before the input is applied: what the controls will do with it.
InputWords wordsForKey(unsigned char key);
InputWords wordsForSpecialKey(int key);
InputWords wordsForMotion(int x, int y);

// Told after a button event is applied, with whether motion walked before it.
InputWords wordsForButton(int button, int state, bool walkedBefore);

#include "panel_words.h"

#include <cstring>

#include "controls.h"
#include "opengl.h"

namespace {

struct KeyName {
    int code;
    const char* name;
};

constexpr KeyName specialKeyNames[] = {
    {GLUT_KEY_LEFT, "Left"}, {GLUT_KEY_UP, "Up"},           {GLUT_KEY_RIGHT, "Right"},
    {GLUT_KEY_DOWN, "Down"}, {GLUT_KEY_PAGE_UP, "Page Up"}, {GLUT_KEY_HOME, "Home"},
    {GLUT_KEY_END, "End"},   {GLUT_KEY_INSERT, "Insert"},   {GLUT_KEY_PAGE_DOWN, "Page Down"},
};
constexpr int functionKeyCount = 12;

// Characters that show nothing by themselves.
constexpr KeyName characterNames[] = {
    {8, "Backspace"}, {9, "Tab"},      {inputCode::enter, "Enter"}, {inputCode::escape, "Escape"},
    {' ', "Space"},   {127, "Delete"},
};
constexpr int controlLetters = 26;  // Ctrl+A to Ctrl+Z type 1 to 26

constexpr const char* buttonNames[] = {"left", "middle", "right"};

// Appends what fits.
void append(InputWords& words, const char* text)
{
    std::strncat(words.text, text, sizeof words.text - std::strlen(words.text) - 1);
}

void appendCharacter(InputWords& words, char character)
{
    const char text[2] = {character, '\0'};
    append(words, text);
}

void appendNumber(InputWords& words, double number)
{
    if (words.numberCount < static_cast<int>(sizeof words.numbers / sizeof words.numbers[0])) {
        words.numbers[words.numberCount] = number;
        ++words.numberCount;
        appendCharacter(words, numberMark);
    }
}

void appendSpecialKeyName(InputWords& words, int key)
{
    for (const KeyName& named : specialKeyNames) {
        if (named.code == key) {
            append(words, named.name);
            return;
        }
    }
    if (key >= GLUT_KEY_F1 && key < GLUT_KEY_F1 + functionKeyCount) {
        append(words, "F");
        appendNumber(words, key - GLUT_KEY_F1 + 1);
    } else {
        append(words, "special key ");
        appendNumber(words, key);
    }
}

void appendCharacterName(InputWords& words, unsigned char key)
{
    for (const KeyName& named : characterNames) {
        if (named.code == key) {
            append(words, named.name);
            return;
        }
    }
    if (key >= 1 && key <= controlLetters) {
        append(words, "Ctrl+");
        appendCharacter(words, static_cast<char>('A' + key - 1));
    } else if (key > ' ' && key < 127) {
        appendCharacter(words, static_cast<char>(key));
    } else {
        append(words, "key ");
        appendNumber(words, key);
    }
}

const char* actionWords(KeyAction action)
{
    switch (action) {
    case KeyAction::quit:
        return "exit(0)";
    case KeyAction::redraw:
        return "frame drawn again";
    case KeyAction::none:
        break;
    }
    return "nothing";
}

}  // namespace

InputWords wordsForKey(unsigned char key)
{
    InputWords words{};
    appendCharacterName(words, key);
    append(words, ": ");
    append(words, actionWords(keyAction(key)));
    return words;
}

InputWords wordsForSpecialKey(int key)
{
    InputWords words{};
    appendSpecialKeyName(words, key);
    const ArrowKeyRule* arrow = arrowKeyRule(key);
    if (arrow == nullptr) {
        append(words, ": nothing");
        return words;
    }
    append(words, ": ");
    append(words, arrow->ruleName);
    append(words, "(");
    appendNumber(words, arrow->amount);
    append(words, ")");
    return words;
}

InputWords wordsForMotion(int x, int y)
{
    InputWords words{};
    if (!motionWalks()) {
        append(words, "drag: nothing");
        return words;
    }
    const DragStep step = dragStepTo(x, y);
    append(words, "drag dx ");
    appendNumber(words, step.dx);
    append(words, ", dy ");
    appendNumber(words, step.dy);
    append(words, ": dragCamera(");
    appendNumber(words, step.dx);
    append(words, ", ");
    appendNumber(words, step.dy);
    append(words, ")");
    return words;
}

InputWords wordsForButton(int button, int state, bool walkedBefore)
{
    InputWords words{};
    if (button >= 0 && button < 3) {
        append(words, buttonNames[button]);
        append(words, " button");
    } else {
        append(words, "button ");
        appendNumber(words, button);
    }
    append(words, state == inputCode::pressed ? " pressed: " : state == inputCode::released ? " released: " : ": ");
    append(words, motionWalks() ? "motion walks" : walkedBefore ? "motion no longer walks" : "motion does not walk");
    return words;
}

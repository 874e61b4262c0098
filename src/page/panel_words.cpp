#include "panel_words.h"

#include <cstring>

#include "controls.h"
#include "opengl.h"

namespace {

// A key's name: one of the page's words, or the key's own text (F1, Ctrl+A, a).
struct KeyName {
    int code;
    const char* name;
};

constexpr KeyName specialKeyNames[] = {
    {GLUT_KEY_LEFT, "Left"}, {GLUT_KEY_UP, "Up"},          {GLUT_KEY_RIGHT, "Right"},
    {GLUT_KEY_DOWN, "Down"}, {GLUT_KEY_PAGE_UP, "PageUp"}, {GLUT_KEY_HOME, "Home"},
    {GLUT_KEY_END, "End"},   {GLUT_KEY_INSERT, "Insert"},  {GLUT_KEY_PAGE_DOWN, "PageDown"},
};
constexpr int functionKeyCount = 12;

// Characters that show nothing by themselves.
constexpr KeyName characterNames[] = {
    {8, "Backspace"}, {9, "Tab"},      {inputCode::enter, "Enter"}, {inputCode::escape, "Escape"},
    {' ', "Space"},   {127, "Delete"},
};
constexpr int controlLetters = 26;  // Ctrl+A to Ctrl+Z type 1 to 26

constexpr const char* buttonNames[] = {"leftButton", "middleButton", "rightButton"};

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

// One of the page's words, by its name.
void appendWord(InputWords& words, const char* name)
{
    appendCharacter(words, wordMark);
    append(words, name);
    appendCharacter(words, wordMark);
}

void appendMarkedNumber(InputWords& words, double number, char mark)
{
    if (words.numberCount < static_cast<int>(sizeof words.numbers / sizeof words.numbers[0])) {
        words.numbers[words.numberCount] = number;
        ++words.numberCount;
        appendCharacter(words, mark);
    }
}

void appendNumber(InputWords& words, double number) { appendMarkedNumber(words, number, numberMark); }

void appendCodeNumber(InputWords& words, double number) { appendMarkedNumber(words, number, codeNumberMark); }

// Between the input and what it did: ": " in English.
void appendColon(InputWords& words) { appendWord(words, "colon"); }

void appendSpecialKeyName(InputWords& words, int key)
{
    for (const KeyName& named : specialKeyNames) {
        if (named.code == key) {
            appendWord(words, named.name);
            return;
        }
    }
    if (key >= GLUT_KEY_F1 && key < GLUT_KEY_F1 + functionKeyCount) {
        append(words, "F");
        appendNumber(words, key - GLUT_KEY_F1 + 1);
    } else {
        appendWord(words, "specialKey");
        append(words, " ");
        appendNumber(words, key);
    }
}

void appendCharacterName(InputWords& words, unsigned char key)
{
    for (const KeyName& named : characterNames) {
        if (named.code == key) {
            appendWord(words, named.name);
            return;
        }
    }
    if (key >= 1 && key <= controlLetters) {
        append(words, "Ctrl+");
        appendCharacter(words, static_cast<char>('A' + key - 1));
    } else if (key > ' ' && key < 127) {
        appendCharacter(words, static_cast<char>(key));
    } else {
        appendWord(words, "key");
        append(words, " ");
        appendNumber(words, key);
    }
}

void appendOutcome(InputWords& words, const CallbackOutcome& outcome)
{
    if (outcome.ended) {
        append(words, "exit(");
        appendCodeNumber(words, outcome.exitStatus);
        append(words, ")");
    } else if (outcome.redisplayAsked) {
        appendWord(words, "drawnAgain");
    } else {
        appendWord(words, "nothing");
    }
}

}  // namespace

InputWords wordsForKey(unsigned char key, const CallbackOutcome& outcome)
{
    InputWords words{};
    appendCharacterName(words, key);
    appendColon(words);
    appendOutcome(words, outcome);
    return words;
}

InputWords wordsForSpecialKey(int key, bool cameraMoved)
{
    InputWords words{};
    appendSpecialKeyName(words, key);
    appendColon(words);
    const ArrowKeyRule* arrow = cameraMoved ? arrowKeyRule(key) : nullptr;
    if (arrow == nullptr) {
        appendWord(words, "nothing");
        return words;
    }
    append(words, arrow->ruleName);
    append(words, "(");
    appendCodeNumber(words, arrow->amount);
    append(words, ")");
    return words;
}

InputWords wordsForMotion(const DragState& before)
{
    InputWords words{};
    appendWord(words, "drag");
    // A step taken moves the drag record to where it was taken to.
    if (dragState.lastX == before.lastX && dragState.lastY == before.lastY) {
        appendColon(words);
        appendWord(words, "nothing");
        return words;
    }
    // The step as dragCamera was given it: window y grows downward, so a
    // drag up walks forward.
    const int dx = dragState.lastX - before.lastX;
    const int dy = before.lastY - dragState.lastY;
    append(words, " dx ");
    appendNumber(words, dx);
    append(words, ", dy ");
    appendNumber(words, dy);
    appendColon(words);
    append(words, "dragCamera(");
    appendCodeNumber(words, dx);
    append(words, ", ");
    appendCodeNumber(words, dy);
    append(words, ")");
    return words;
}

InputWords wordsForButton(int button, int state, bool walkedBefore)
{
    InputWords words{};
    if (button >= 0 && button < 3) {
        appendWord(words, buttonNames[button]);
    } else {
        appendWord(words, "button");
        append(words, " ");
        appendNumber(words, button);
    }
    if (state == inputCode::pressed || state == inputCode::released) {
        append(words, " ");
        appendWord(words, state == inputCode::pressed ? "pressed" : "released");
    }
    appendColon(words);
    appendWord(words, motionWalks() ? "motionWalks" : walkedBefore ? "noLongerWalks" : "doesNotWalk");
    return words;
}

bool toldAlike(const InputWords& a, const InputWords& b)
{
    if (std::strcmp(a.text, b.text) != 0 || a.numberCount != b.numberCount) {
        return false;
    }
    for (int i = 0; i < a.numberCount; ++i) {
        if (a.numbers[i] != b.numbers[i]) {
            return false;
        }
    }
    return true;
}

#include "panel_words.h"

#include <cstring>
#include <initializer_list>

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

// Indexed by GLUT's button number: 0 left, 1 middle, 2 right.
constexpr const char* buttonNames[] = {"leftButton", "middleButton", "rightButton"};

// Appends what fits.
void append(InputWords& words, const char* text)
{
    // strncat writes its terminator beyond the count it is given, hence the - 1; text that does
    // not fit is cut without notice.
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

// Keeps what fits.
bool keepNumber(InputWords& words, double number)
{
    if (words.numberCount == static_cast<int>(sizeof words.numbers / sizeof words.numbers[0])) {
        return false;
    }
    words.numbers[words.numberCount] = number;
    ++words.numberCount;
    return true;
}

void appendNumber(InputWords& words, double number)
{
    if (keepNumber(words, number)) {
        appendCharacter(words, numberMark);
    }
}

// Code, which holds a codeNumberMark (\x1e) for each of `numbers`.
void appendCode(InputWords& words, const char* code, std::initializer_list<double> numbers)
{
    append(words, code);
    for (const double number : numbers) {
        keepNumber(words, number);
    }
}
static_assert(codeNumberMark == '\x1e', "the mark that the code below holds");

// The value's start: valueMark, then the callback as the program got it,
// with the first `count` of its arguments, those it uses.
void appendCallback(InputWords& words, const char* name, const int arguments[4], int count)
{
    appendCharacter(words, valueMark);
    append(words, name);
    append(words, "(");
    for (int i = 0; i < count; ++i) {
        appendCode(words, i > 0 ? ", \x1e" : "\x1e", {static_cast<double>(arguments[i])});
    }
    append(words, ")");
}

// What the input did, for reading: the rule, which the value tells at
// ruleMark, or nothing.
void appendOutcome(InputWords& words, bool ruleApplied)
{
    if (ruleApplied) {
        appendCharacter(words, ruleMark);
    } else {
        appendWord(words, "nothing");
    }
}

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
    // GLUT numbers F1 to F12 consecutively, so GLUT_KEY_F1 + 4 gives "F" and the number 5.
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
    // Looked up before the Ctrl range, which overlaps it: 8 and 9 would otherwise read Ctrl+H and
    // Ctrl+I.
    for (const KeyName& named : characterNames) {
        if (named.code == key) {
            appendWord(words, named.name);
            return;
        }
    }
    if (key >= 1 && key <= controlLetters) {
        append(words, "Ctrl+");
        // Code 3 gives 'A' + 2, so Ctrl+C.
        appendCharacter(words, static_cast<char>('A' + key - 1));
    } else if (key > ' ' && key < 127) {
        appendCharacter(words, static_cast<char>(key));
    } else {
        // What has no name and no visible character, such as 0 or 200, is told by its code.
        appendWord(words, "key");
        append(words, " ");
        appendNumber(words, key);
    }
}

}  // namespace

// The value follows the text for reading, after valueMark: the callback
// with the arguments the program uses, then ": " and the rule it applied.

InputWords wordsForKey(const int arguments[4], const CallbackOutcome& outcome)
{
    const auto key = static_cast<unsigned char>(arguments[0]);
    InputWords words{};
    appendCharacterName(words, key);
    appendColon(words);
    if (outcome.redisplayAsked && !outcome.ended) {
        appendWord(words, "drawnAgain");
    } else {
        appendOutcome(words, outcome.ended);
    }
    appendCallback(words, "handleKey", arguments, 1);
    if (outcome.ended) {
        appendCode(words, ": exit(\x1e)", {static_cast<double>(outcome.exitStatus)});
    } else if (outcome.redisplayAsked) {
        append(words, ": glutPostRedisplay()");
    }
    return words;
}

InputWords wordsForSpecialKey(const int arguments[4], bool cameraMoved)
{
    const int key = arguments[0];
    InputWords words{};
    appendSpecialKeyName(words, key);
    appendColon(words);
    const ArrowKeyRule* arrow = cameraMoved ? arrowKeyRule(key) : nullptr;
    appendOutcome(words, arrow != nullptr);
    appendCallback(words, "handleSpecialKey", arguments, 1);
    if (arrow != nullptr) {
        append(words, ": ");
        append(words, arrow->ruleName);
        appendCode(words, "(\x1e)", {arrow->amount});
    }
    return words;
}

InputWords wordsForMotion(const int arguments[4], const DragState& before)
{
    InputWords words{};
    appendWord(words, "drag");
    // A step taken moves the drag record to where it was taken to.
    const bool walked = dragState.lastX != before.lastX || dragState.lastY != before.lastY;
    // The step as dragCamera was given it: window y grows downward, so a
    // drag up walks forward.
    const int dx = dragState.lastX - before.lastX;
    const int dy = before.lastY - dragState.lastY;
    if (walked) {
        append(words, " dx ");
        appendNumber(words, dx);
        append(words, ", dy ");
        appendNumber(words, dy);
    }
    appendColon(words);
    appendOutcome(words, walked);
    appendCallback(words, "handleMouseMotion", arguments, 2);
    if (walked) {
        appendCode(words, ": dragCamera(\x1e, \x1e)", {static_cast<double>(dx), static_cast<double>(dy)});
    }
    return words;
}

InputWords wordsForButton(const int arguments[4], bool walkedBefore)
{
    const int button = arguments[0];
    const int state = arguments[1];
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
    appendCallback(words, "handleMouseButton", arguments, 4);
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

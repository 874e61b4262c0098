// The web page's key translation on its own, built for this machine: the
// names browsers give keys, as GLUT's special-key and keyboard callbacks
// take them.
#include <gtest/gtest.h>

#include "key_translation.h"
#include "web_opengl.h"

namespace {

struct Case {
    const char* key;
    bool control;
    int special;
    int character;
};

TEST(KeyTranslation, BrowserKeyNamesBecomeGlutsSpecialKeysOrCharacters)
{
    const Case cases[] = {
        {"ArrowLeft", false, GLUT_KEY_LEFT, -1},
        {"ArrowUp", false, GLUT_KEY_UP, -1},
        {"ArrowRight", false, GLUT_KEY_RIGHT, -1},
        {"ArrowDown", true, GLUT_KEY_DOWN, -1},
        {"PageUp", false, GLUT_KEY_PAGE_UP, -1},
        {"PageDown", false, GLUT_KEY_PAGE_DOWN, -1},
        {"Home", false, GLUT_KEY_HOME, -1},
        {"End", false, GLUT_KEY_END, -1},
        {"Insert", false, GLUT_KEY_INSERT, -1},
        {"F1", false, GLUT_KEY_F1, -1},
        {"F12", false, GLUT_KEY_F1 + 11, -1},
        // Not function keys: beyond F12, F0, and a name that only starts like one.
        {"F13", false, 0, -1},
        {"F0", false, 0, -1},
        {"F1x", false, 0, -1},
        // The letter F itself.
        {"F", false, 0, 'F'},
        {"Enter", false, 0, 13},
        {"Escape", false, 0, 27},
        {"Backspace", false, 0, 8},
        {"Tab", false, 0, 9},
        {"Delete", false, 0, 127},
        {"a", false, 0, 'a'},
        {" ", false, 0, ' '},
        // Ctrl+letter types the control character; Ctrl with anything else
        // types the key's own.
        {"a", true, 0, 1},
        {"Z", true, 0, 26},
        {"1", true, 0, '1'},
        // No character: modifiers alone, other named keys, beyond ASCII.
        {"Shift", false, 0, -1},
        {"Control", true, 0, -1},
        {"\xc3\xa9", false, 0, -1},
        {"", false, 0, -1},
    };
    for (const Case& c : cases) {
        const keytranslation::GlutKey key = keytranslation::glutKey(c.key, c.control);
        EXPECT_EQ(key.special, c.special) << c.key;
        EXPECT_EQ(key.character, c.character) << c.key;
    }
}

TEST(KeyTranslation, TheKeysThatWouldScrollThePageAreKept)
{
    for (const char* key :
         {"ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", " ", "PageUp", "PageDown", "Home", "End"}) {
        EXPECT_TRUE(keytranslation::scrollsPage(key)) << key;
    }
    for (const char* key : {"a", "Enter", "Escape", "Insert", "F5", "Tab"}) {
        EXPECT_FALSE(keytranslation::scrollsPage(key)) << key;
    }
}

}  // namespace

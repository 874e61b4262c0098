// From a browser's name for a pressed key (KeyboardEvent.key) to what GLUT
// hands the program: a special key's code, or the character it types.
#pragma once

namespace keytranslation {

struct GlutKey {
    int special;    // GLUT_KEY_..., 0 for a key that is not one of GLUT's special keys
    int character;  // for the keyboard callback, -1 when the key types none
};

// `key` as the browser names it; `control` while a Ctrl key is held.
GlutKey glutKey(const char* key, bool control);

// Keys whose default action scrolls the page; the walk-through keeps them.
bool scrollsPage(const char* key);

}  // namespace keytranslation

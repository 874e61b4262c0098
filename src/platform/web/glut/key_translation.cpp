// Key names to GLUT's keys, with no browser in sight so that the tests run it
// on the host. Left out: characters beyond ASCII, which GLUT's keyboard
// callback cannot take; keys held alone (Shift, Ctrl, Alt, Meta); function
// keys beyond F12; and key releases, which the walk-through does not handle.
#include "key_translation.h"

#include <cstdlib>
#include <cstring>

#include "web_opengl.h"

namespace {

// GLUT's special keys, by the names browsers give them.
struct SpecialKey {
    const char* name;
    int code;
};
constexpr SpecialKey specialKeys[] = {
    {"ArrowLeft", GLUT_KEY_LEFT}, {"ArrowUp", GLUT_KEY_UP},     {"ArrowRight", GLUT_KEY_RIGHT},
    {"ArrowDown", GLUT_KEY_DOWN}, {"PageUp", GLUT_KEY_PAGE_UP}, {"PageDown", GLUT_KEY_PAGE_DOWN},
    {"Home", GLUT_KEY_HOME},      {"End", GLUT_KEY_END},        {"Insert", GLUT_KEY_INSERT},
};

// Keys with a character of their own but a longer name.
struct NamedKey {
    const char* name;
    unsigned char code;
};
constexpr NamedKey namedKeys[] = {
    {"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Tab", 9}, {"Delete", 127},
};

// F1 to F12.
int functionKey(const char* key)
{
    if (key[0] != 'F') {
        return 0;
    }
    char* end = nullptr;
    const long number = std::strtol(key + 1, &end, 10);
    return end != key + 1 && *end == '\0' && number >= 1 && number <= 12 ? GLUT_KEY_F1 + static_cast<int>(number) - 1
                                                                         : 0;
}

int specialKey(const char* key)
{
    for (const SpecialKey& special : specialKeys) {
        if (std::strcmp(key, special.name) == 0) {
            return special.code;
        }
    }
    return functionKey(key);
}

// The character a key types, as GLUT's keyboard callback takes it: -1 for none.
int typedCharacter(const char* key, bool control)
{
    for (const NamedKey& named : namedKeys) {
        if (std::strcmp(key, named.name) == 0) {
            return named.code;
        }
    }
    const auto first = static_cast<unsigned char>(key[0]);
    if (first == 0 || key[1] != '\0' || first >= 0x80) {
        return -1;  // a named key, or a character beyond ASCII
    }
    if (control && ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
        return first & 0x1F;  // Ctrl+letter types the control character, as on a terminal
    }
    return first;
}

}  // namespace

namespace keytranslation {

GlutKey glutKey(const char* key, bool control)
{
    const int special = specialKey(key);
    return {special, special != 0 ? -1 : typedCharacter(key, control)};
}

bool scrollsPage(const char* key)
{
    return std::strncmp(key, "Arrow", 5) == 0 || std::strcmp(key, " ") == 0 || std::strncmp(key, "Page", 4) == 0 ||
           std::strcmp(key, "Home") == 0 || std::strcmp(key, "End") == 0;
}

}  // namespace keytranslation

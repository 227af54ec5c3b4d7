#pragma once

// A key as the program's key rules read it. A toolkit with a focus chain,
// menus and option groups of its own applies its own rules to its keys;
// a front end without them (the page) reports each key here, and shows
// what the program decides.

#include <string_view>

namespace program {

enum class Key : int { Tab, Escape, Left, Up, Right, Down, Character };

struct KeyPress {
    Key key = Key::Character;
    // Key::Character: the key's character, a letter in lower case.
    char32_t character = 0;
    bool alt = false;
    bool shift = false;
};

// A caption's access key: the character after its '&', in lower case; 0
// for a caption without one.
char32_t accessKey(std::string_view caption);

} // namespace program

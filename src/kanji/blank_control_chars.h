#pragma once

#include <string>

// Every CR, LF and TAB becomes a space, in place; other control bytes stay.
void BlankControlChars(std::string& text);

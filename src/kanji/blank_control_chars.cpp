#include "kanji/blank_control_chars.h"

void BlankControlChars(std::string& text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
}

#pragma once

#include <string>
#include <string_view>

// The text of a Q-encoded word to its bytes (RFC 2047): "_" is a space, "="
// and two hex digits a byte; any other byte, and an "=" without two hex
// digits, stands for itself.
std::string DecodeQ(std::string_view text);

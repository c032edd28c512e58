#pragma once

#include <string>
#include <string_view>

// Base64 text (RFC 2045 alphabet) to its bytes. White space is skipped, an
// incomplete last group gives nothing, "=" ends decoding, bytes outside the
// alphabet decode as all bits set. Decoded zero bytes are kept (UTF-16 text
// has them); the text itself ends at its first NUL.
std::string DecodeBase64(std::string_view text);

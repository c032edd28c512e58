#pragma once

#include <string>
#include <string_view>

// Base64 text (RFC 2045 alphabet) to its bytes, as RFC 2045 decoders read
// it: bytes outside the alphabet (white space among them) are skipped, "="
// ends decoding, and a last group of two or three letters gives its one or
// two whole bytes. Decoded zero bytes are kept (UTF-16 text has them); the
// text itself ends at its first NUL.
std::string DecodeBase64(std::string_view text);

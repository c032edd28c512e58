#pragma once

#include <string>
#include <string_view>

// Base64 text (RFC 2045 alphabet) to its bytes. White space is skipped, an
// incomplete last group gives nothing, "=" ends decoding, bytes outside the
// alphabet decode as all bits set. The result ends at its first zero byte.
std::string DecodeBase64(std::string_view text);

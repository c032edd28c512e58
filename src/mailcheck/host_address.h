// Telling a dotted-decimal IPv4 address from a host name.
#pragma once

#include <string_view>

// Four decimal numbers of 0 to 255, one to three digits each, joined by dots.
bool IsDottedQuad(std::string_view host);

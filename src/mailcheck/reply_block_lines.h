// The lines of a multi-line reply block, for the parsers of CAPA and UIDL.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The lines between the "+OK" status line and the final "." of a block as
// ReceiveMultiLine gives it, each without its CR LF and with a leading "."
// of a dot-stuffed line removed. None unless the block starts "+OK", ends
// "\r\n.\r\n" and every line ends in CR LF with no CR or LF inside.
std::optional<std::vector<std::string_view>> ReplyBlockLines(std::string_view block);

// Whole messages for the benchmark mailboxes: header blocks of about 1 to
// 2 KB as real mail carries them (relays, signatures, list fields), every
// third with Japanese encoded words in From and Subject.
#pragma once

#include <string>

// Message `index` (0-based) of a generated mailbox, CR LF line ends, the
// same bytes for the same index on every run.
std::string BenchMessage(int index);

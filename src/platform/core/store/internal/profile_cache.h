// The text of the profile read last, kept while its file is unchanged: the
// mail check looks up an alias for every message.
#pragma once

#include <string>

// The text of the regular file at path, valid until the next call; null when
// it cannot be read (a FIFO of that name is not opened: it would block).
const std::string* CachedProfileText(const std::string& path);

// Drops the kept text; every writer calls it before and after it writes.
void ForgetCachedProfile();

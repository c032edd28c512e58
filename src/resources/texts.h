// The program's own texts, as Shift-JIS bytes; each with its readable form beside it.
// Add an entry with scripts/sjis-literal.sh "テキスト", which prints the escaped literal.
#pragma once

namespace texts {

// ---- settings and profile ----

// ---- mail check ----

// ---- notifier window ----

// ---- list window ----

// ---- dialogs ----

}  // namespace texts

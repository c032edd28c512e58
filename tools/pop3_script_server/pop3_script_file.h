// Script files for the pop3_script_server command, one instruction a line:
//
//   # a comment           (blank lines are skipped too)
//   session               starts the next connection's script
//   greeting TEXT         the greeting, TEXT and CR LF
//   expect TEXT           a step: the client sends exactly TEXT and CR LF
//   prefix TEXT           a step: the line begins with TEXT
//   any                   a step: any line
//   reply TEXT            a part of the step's reply: TEXT and CR LF
//   raw TEXT              a part of the reply: TEXT as it is
//   pause MS              a pause before the next part, in milliseconds
//   cut N                 only the first N bytes of the step's reply, then close
//   close | reset         end the connection after the step's reply
//
// TEXT may hold \r, \n, \t, \\ and \xHH (for Shift-JIS or JIS bytes).
#pragma once

#include <istream>
#include <vector>

#include "pop3_script_server/pop3_script.h"

// Throws std::runtime_error naming the line of the first error.
std::vector<Pop3Session> ReadScriptFile(std::istream& in);

// The message count of a "+OK" reply to STAT.
#pragma once

// The decimal digits from the reply's fifth byte on (after "+OK" and exactly
// one space), 0 when there are none; counted without overflow, so a count
// beyond the range of int stops at its largest value.
int StatMessageCount(const char* reply);

// Finding existing files by name.
#pragma once

#include <string>

#include "platform/core/types.h"

constexpr UINT OF_EXIST = 0x4000;  // the only OpenFile mode: test for existence
constexpr int HFILE_ERROR = -1;

struct OFSTRUCT {
  WORD nErrCode = 0;  // 2 when no file was found
  char szPathName[128] = {};
};

// Looks for an existing file: a name with '/' is a path; a bare name is
// looked for in the current directory, then in ProfileDirectory(). Letter
// case is ignored as by FindFileIgnoringCase. Fills info->szPathName with the
// absolute path and returns 0, or returns HFILE_ERROR when nothing is found
// or the path does not fit szPathName.
int OpenFile(const char* name, OFSTRUCT* info, UINT style);

// The existing regular file whose path matches `path` one component at a
// time without regard to ASCII letter case (an exact match is preferred);
// empty when there is none. A relative path stays relative.
std::string FindFileIgnoringCase(const std::string& path);

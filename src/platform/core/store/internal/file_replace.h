// Directories and whole-file replacement shared by the profile store and the
// cache files.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

// Makes dir and every missing directory above it, each readable by its owner
// only; true when dir exists afterwards.
bool MakeDirectories(const std::string& dir);

// How far a replaced file must survive a crash of the machine.
enum class Durability {
  Synced,     // on disk before it replaces the old file
  Unsynced,   // may come back cut or empty: for files their reader checks
};

// Writes text to a temporary file beside path (".NAME.XXXXXX", removed when
// a step fails), then renames it over path, so a reader sees the old file or
// the new one, never a part. The file gets mode.
bool ReplaceFile(const std::string& path, std::string_view text, mode_t mode,
                 Durability durability = Durability::Synced);

// As ReplaceFile, with the bytes `produce` writes to the temporary's
// descriptor; it returns false when they could not all be written.
bool ReplaceFileBy(const std::string& path, const std::function<bool(int fd)>& produce, mode_t mode,
                   Durability durability = Durability::Synced);

// Writes all of data to fd, through short writes and interruptions.
bool WriteAll(int fd, std::string_view data);

// Removes the temporaries of path that a writer killed mid-replacement left:
// regular files of ours named as ReplaceFile names them. Call it only while
// no other writer of path can be at work (under the profile's lock).
void RemoveLeftoverTemporaries(const std::string& path);

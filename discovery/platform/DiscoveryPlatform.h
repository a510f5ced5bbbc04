#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What each platform gives the search for the games' files. Paths are UTF-8 on Windows and the
// file system's bytes elsewhere. None of these fails: what cannot be looked at is not there.
// Nothing is written, and nothing but a regular file is ever opened.

namespace quillmere::discovery::platform {

// True when path names an existing folder (links followed).
bool IsFolder(const std::string& path);

// Two paths with the same identity name one file or folder (reached through links, or by two
// names): the device and file number. Nothing for a path that names nothing.
std::optional<std::string> Identity(const std::string& path);

// The names of the folders in folder (links to folders included), in byte order; at most
// `limit` names, from at most 4096 entries looked at.
std::vector<std::string> FolderNames(const std::string& folder, std::size_t limit);

// The names of the regular files in folder (links to them included) that end in suffix, in byte
// order; at most `limit` names, from at most 4096 entries looked at.
std::vector<std::string> FileNames(const std::string& folder, const std::string& suffix,
                                   std::size_t limit);

// The whole content of a regular file of at most maxBytes; nothing for a larger file, a file
// that cannot be read, or anything that is not a regular file (devices and FIFOs are not opened).
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes);

// False for a path on a network share or a removable drive, which the search does not touch:
// a dead server or an empty drive would hold it up.
bool IsOnProbedDrive(const std::string& path);

// Where a symbolic link points, as written in it, without following it; nothing for a path that
// is not a link.
std::optional<std::string> LinkTarget(const std::string& path);

// An environment variable's value; empty when not set.
std::string EnvironmentVariable(const char* name);

} // namespace quillmere::discovery::platform

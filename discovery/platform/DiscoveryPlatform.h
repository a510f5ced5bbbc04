#pragma once

#include <optional>
#include <string>

// What each platform gives the search for the games' files beside the file services it shares
// with the conversion (conversion/FolderListing.h, conversion/SmallFile.h). Paths are UTF-8 on
// Windows and the file system's bytes elsewhere. None of these fails: what cannot be looked at is
// not there. Nothing is written or opened for reading.

namespace quillmere::discovery::platform {

// True when path names an existing folder (links followed).
bool IsFolder(const std::string& path);

// Two paths with the same identity name one file or folder (reached through links, or by two
// names): the device and file number. Nothing for a path that names nothing.
std::optional<std::string> Identity(const std::string& path);

// False for a path on a network share or a removable drive, which the search does not touch:
// a dead server or an empty drive would hold it up.
bool IsOnProbedDrive(const std::string& path);

// Where a symbolic link points, as written in it, without following it; nothing for a path that
// is not a link.
std::optional<std::string> LinkTarget(const std::string& path);

// An environment variable's value; empty when not set.
std::string EnvironmentVariable(const char* name);

} // namespace quillmere::discovery::platform

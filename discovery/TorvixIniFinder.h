#pragma once

#include "discovery/FoundFile.h"
#include "discovery/Registry.h"
#include "discovery/WindowsDrives.h"

#include <cstddef>
#include <string>
#include <vector>

// torvix.ini, the server tool's settings file that the window's merge writes into, where an
// installed Torvix may keep it. These places are guesses: Torvix documents no install location
// and no registry key of its own, so the search looks only where Windows installers usually leave
// a program, and a Torvix unpacked anywhere else is not found (the picker then starts where the
// system's dialog starts). Like the games' search it reads only, is bounded and never fails.

namespace quillmere::discovery {

// The most torvix.ini files one search lists.
constexpr std::size_t kMaxTorvixFiles = 16;

struct FoundTorvixIni {
    std::string path; // torvix.ini itself
    // kRegistry: the InstallLocation of an Uninstall entry; kDefaultFolder: a folder named Torvix*
    // directly under a Program Files folder.
    Place place;
    Prefix prefixKind = Prefix::kNone;
    std::string prefix = {}; // the Wine or Proton prefix's folder; empty without one

    bool operator==(const FoundTorvixIni&) const = default;
};

// "uninstall entry" or "Program Files", with " in Wine prefix <folder>" (or Proton) when the
// file was found inside one.
std::string WhereText(const FoundTorvixIni& file);

// The Windows places, through the registry and drives given, in this order:
//  1. The Uninstall entries (Software\Microsoft\Windows\CurrentVersion\Uninstall\*, machine and
//     user, both views) whose DisplayName begins with "Torvix" in any letter case: torvix.ini in
//     the entry's InstallLocation.
//  2. The folders whose name begins with "Torvix" in any letter case directly under "Program
//     Files" and "Program Files (x86)" of every fixed drive: torvix.ini in each.
// The file's name matches in any letter case. Each file once; at most kMaxTorvixFiles.
std::vector<FoundTorvixIni> FindTorvixInWindows(const Registry& registry,
                                                const WindowsDrives& drives,
                                                Prefix prefixKind = Prefix::kNone,
                                                const std::string& prefix = {});

// torvix.ini on this machine: the Windows places on Windows, the Linux places elsewhere.
std::vector<FoundTorvixIni> FindTorvixIniFiles();

} // namespace quillmere::discovery

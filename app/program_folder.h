// The folder the program was started from, as the bytes the file system knows it by.
//
// A folder name need not be valid UTF-8 (a Latin-1 "é" is one byte, 0xE9), and a QString
// cannot carry such a name: decoding replaces the byte and encoding gives other bytes, so
// a path that once went through a QString no longer names the folder. Every path built on
// the program's folder therefore starts from these native bytes.
#pragma once

#include <filesystem>
#include <optional>

namespace korvelix {

// The folder of the running executable, read from /proc/self/exe; nothing when that link
// cannot be read.
std::optional<std::filesystem::path> executable_folder();

// Makes `folder` the current directory, by its bytes; false when that fails.
bool enter_folder(const std::filesystem::path& folder);

}  // namespace korvelix

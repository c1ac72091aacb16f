#pragma once
// Reading a headless run's key script from a file.
#include <cstddef>
#include <string>

namespace drelk::cli {

// The most a key script file may hold.
inline constexpr std::size_t kMaxKeyScriptBytes = std::size_t{16} << 20;

// Reads the whole file into text. Only a regular file or a pipe is read, and at most
// kMaxKeyScriptBytes; returns "" or the error ("cannot read PATH: <reason>").
std::string ReadKeyScriptFile(const std::string& path, std::string& text);

}  // namespace drelk::cli

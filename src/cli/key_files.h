#pragma once
// Reading a headless run's key script from a file.
#include <cstddef>
#include <string>

#include "base/result.h"

namespace drelk::cli {

// The most a key script file may hold.
inline constexpr std::size_t kMaxKeyScriptBytes = std::size_t{16} << 20;

// The whole file's text. Only a regular file or a pipe is read, and at most kMaxKeyScriptBytes;
// fails with "cannot read PATH: <reason>" (status 1).
base::Result<std::string> ReadKeyScriptFile(const std::string& path);

}  // namespace drelk::cli

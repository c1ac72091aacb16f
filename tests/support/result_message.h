#pragma once
// A result's message for a test's comparisons: "" where it is ok, so that a failure shows its text.
#include <string>

#include "base/result.h"

namespace drelk::testing {

template <typename T>
std::string MessageOf(const base::Result<T>& result) {
  return result ? std::string() : result.failure().message;
}

}  // namespace drelk::testing

#pragma once
// A typed value as the network pictures show it: the text, its unit and blanks.
#include <algorithm>
#include <string>

namespace drelk::circuits {

// The typed text, its unit and the blanks after it, widened with blanks to what a full field of
// four characters takes, so that a shorter text at a Repeat leaves nothing of a longer one.
inline std::string TypedTextOnPicture(const std::string& text, const std::string& unitAndBlanks) {
  constexpr std::size_t kFieldWidth = 4;
  std::string shown = text + unitAndBlanks;
  shown.resize(std::max(shown.size(), kFieldWidth + unitAndBlanks.size()), ' ');
  return shown;
}

}  // namespace drelk::circuits

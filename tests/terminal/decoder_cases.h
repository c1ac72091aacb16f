#pragma once
// What the key decoder's case tables share: how a run of keys and clicks reads in a failure, and
// a case's name as the name of its test.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pc/input.h"

namespace drelk::pc::decoder_cases {

// "a {Enter} {Click 5 12} ": key names and clicks, each followed by a blank.
inline std::string Describe(const std::vector<Input>& inputs) {
  std::string out;
  for (const Input& input : inputs) {
    if (const Click* click = std::get_if<Click>(&input)) {
      const char* name = click->button == Button::Left      ? "Click"
                         : click->button == Button::WheelUp ? "WheelUp"
                                                            : "WheelDown";
      out += std::string("{") + name + " " + std::to_string(click->row) + " " + std::to_string(click->column) + "} ";
    } else {
      out += KeyName(std::get<Key>(input)) + " ";
    }
  }
  return out;
}

// The test name of a case with a `name`: its letters and digits, anything else as '_'.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
  }
};

}  // namespace drelk::pc::decoder_cases

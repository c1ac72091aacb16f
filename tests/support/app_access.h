#pragma once
// What tests set and read inside an App: the navigation codes a calculator left and the AC
// family's values, which the program keeps to itself.
#include "shell/app.h"

namespace drelk::testing {

struct AppAccess {
  static circuits::NavigationCodes& Codes(shell::App& app) { return app.codes_; }
  static circuits::AcState& Ac(shell::App& app) { return app.states_.ac; }
};

}  // namespace drelk::testing

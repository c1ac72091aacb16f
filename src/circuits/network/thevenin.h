#pragma once
// Thevenin and Norton: V1 through R1 and V2 through R2 to a common node, R3 to the return.
#include <string>

#include "units/entry.h"

namespace drelk::circuits {

struct TheveninSolution {
  float vth1 = 0, rth1 = 0, i1 = 0;
  float vth2 = 0, rth2 = 0, i2 = 0;
  float vth3 = 0, rth3 = 0, i3 = 0;
};

// Selection 1 or 2: the sources aid each other; 3 or 4: they oppose.
TheveninSolution SolveThevenin(int selection, float r1, float r2, float r3, float v1, float v2);

// A current rounded to seven decimal places, as INT(I x 10000000 + 0.5) / 10000000.
float RoundToSevenPlaces(float current);

// The arrows of R1, R2 and R3 (codes 26 right, 27 left, 24 up, 25 down); none when the compared
// currents are equal.
struct CurrentArrows {
  bool drawn = false;
  char r1 = 0, r2 = 0, r3 = 0;
};
CurrentArrows ChooseArrows(int selection, const TheveninSolution& solution);

// The texts the picture shows for a current in R1, R2 or R3 ("  7.14 mAmps") and for Rth3
// ("Rth(3)= 1.5kΩ", written at column 6, or 7 for 99 Ω and less).
std::string PictureCurrentText(float current);
std::string PictureRth3Text(float rth3);

struct TheveninState {
  std::string selection;
  units::EnteredValue r1, r2, r3, v1, v2;
  TheveninSolution solution;
};

}  // namespace drelk::circuits

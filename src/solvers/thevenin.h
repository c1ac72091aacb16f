#pragma once
// Thevenin and Norton: V1 through R1 and V2 through R2 to a common node, R3 to the return.
// Each resistor in turn is the load; the rest of the circuit is reduced to its Thevenin equivalent.
#include <string>

namespace drelk::solvers {

struct TheveninSolution {
  // What the screen writes: the equivalent seen by R1, R2 and R3 and the current in each.
  float vth1 = 0, rth1 = 0, i1 = 0;
  float vth2 = 0, rth2 = 0, i2 = 0;
  float vth3 = 0, rth3 = 0, i3 = 0;
  // The working. The selection (1..4) as given; 1 and 2 have the sources aiding, 3 and 4 opposing.
  int selection = 0;
  bool aiding = false;
  // a1 = R3 / (R2 + R3) x V2 and a2 = R3 / (R1 + R3) x V1: the other source's share at the node;
  // a3 = (V1 + V2) / (R1 + R2) x R1 when aiding, |V1 - V2| / (R1 + R2) x R1 when opposing.
  float a1 = 0, a2 = 0, a3 = 0;
  // The Thevenin voltages before their abs(): V1 + a1 or V1 - a1, V2 + a2 or V2 - a2, V1 - a3 or
  // (opposing, with V2 above V1) V1 + a3.
  float vth1Signed = 0, vth2Signed = 0, vth3Signed = 0;
  // Opposing only: true when V2 <= V1 chose |V1 - a3|, false when V1 + a3.
  bool vth3FromDifference = true;
  // The Norton equivalents: IN = Vth / Rth.
  float in1 = 0, in2 = 0, in3 = 0;
  // The currents of the arrows with the sign of their Thevenin voltage (before its abs()).
  float i1Signed = 0, i2Signed = 0, i3Signed = 0;
};

// Selection 1 or 2: the sources aid each other; 3 or 4: they oppose.
TheveninSolution SolveThevenin(int selection, float r1, float r2, float r3, float v1, float v2);

// A current rounded to seven decimal places, as INT(I x 10000000 + 0.5) / 10000000.
float RoundToSevenPlaces(float current);

// The texts the picture shows: a current in mAmps below 0.999 A ("127.50 mAmps") or in Amps, the
// voltage after "Vth(3)=" and the resistance after "Rth(3)=" (kΩ above 999 Ω; a field of one
// digit less at or below 99 Ω, written a column further right).
std::string TheveninCurrentText(float current);
std::string TheveninVoltageText(float vth3);
std::string TheveninResistanceText(float rth3);

}  // namespace drelk::solvers

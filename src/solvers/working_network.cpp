// The workings of the network calculators.
#include <string>

#include "solvers/millman.h"
#include "solvers/working_steps.h"

namespace drelk::solvers {

// Quantities: selection (1..4), R1, R2, R3, V1, V2; a1, Vth1, Rth1, I1, a2, Vth2, Rth2, I2, a3,
// Vth3, Rth3, I3; IN3, the Norton current seen by R3 (its resistance is Rth3).
void TheveninSteps(WorkingWriter& w) {
  // Selections 1 and 2 are the aiding pair, 3 and 4 the opposing pair; every later choice of sign
  // or formula hangs on this.
  const int selection = static_cast<int>(w.known().Value("selection"));
  const bool aiding = selection <= 2;
  // Selection 1 takes the first entry. The mask keeps the index within the four entries for any
  // number, so 5 would wrap to the first.
  static constexpr const char* kSigns[] = {"+ -", "- +", "- -", "+ +"};
  w.Case("Selection " + std::to_string(selection) + " [" + kSigns[(selection - 1) & 3] + "]: the sources " +
         (aiding ? "aid each other, so their shares add" : "oppose each other, so their shares subtract"));
  // The sign is spliced into both the symbols and the values of Vth1 and Vth2, so the two forms of
  // a line agree.
  const std::string s = aiding ? "+" : "-";
  w.Case("R1 as the load: V2's share at the node, and the rest seen from R1");
  // With R2 = R3 = 2Ω, R1 = 4Ω and 10V sources that aid, a1 is 5V, Vth1 15V, Rth1 1Ω and I1 15 ÷ 5
  // = 3A.
  w.Step("a1", "a1 = R3 ÷ (R2 + R3) × V2", "{R3} ÷ ({R2} + {R3}) × {V2}");
  w.Step("Vth1", "Vth1 = |V1 " + s + " a1|", "|{V1} " + s + " {a1}|");
  w.Step("Rth1", "Rth1 = R2 ÷ (R2 + R3) × R3", "{R2} ÷ ({R2} + {R3}) × {R3}");
  w.Step("I1", "I1 = Vth1 ÷ (Rth1 + R1)", "{Vth1} ÷ ({Rth1} + {R1})");
  w.Case("R2 as the load:");
  w.Step("a2", "a2 = R3 ÷ (R1 + R3) × V1", "{R3} ÷ ({R1} + {R3}) × {V1}");
  w.Step("Vth2", "Vth2 = |V2 " + s + " a2|", "|{V2} " + s + " {a2}|");
  w.Step("Rth2", "Rth2 = R1 ÷ (R1 + R3) × R3", "{R1} ÷ ({R1} + {R3}) × {R3}");
  w.Step("I2", "I2 = Vth2 ÷ (Rth2 + R2)", "{Vth2} ÷ ({Rth2} + {R2})");
  w.Case("R3 as the load:");
  if (aiding) {
    // Aiding sources drive one loop through R1 and R2, and a3 is the drop across R1. V1 = 10V, V2
    // = 5V, R1 = 1Ω and R2 = 2Ω give a3 = 5V and Vth3 = 5V.
    w.Step("a3", "a3 = (V1 + V2) ÷ (R1 + R2) × R1", "({V1} + {V2}) ÷ ({R1} + {R2}) × {R1}");
    w.Step("Vth3", "Vth3 = |V1 - a3|", "|{V1} - {a3}|");
  } else {
    w.Step("a3", "a3 = |V1 - V2| ÷ (R1 + R2) × R1", "|{V1} - {V2}| ÷ ({R1} + {R2}) × {R1}");
    // a3 is built from |V1 - V2| and has lost its direction, so this test restores it. With R1 =
    // 1Ω and R2 = 2Ω, sources of 10V and 4V give 10 - 2 = 8V, and 4V and 10V give 4 + 2 = 6V.
    if (w.known().Value("V2") <= w.known().Value("V1")) {
      w.Case("V2 ≤ V1: V1 drives R3, so the share is taken from V1");
      w.Step("Vth3", "Vth3 = |V1 - a3|", "|{V1} - {a3}|");
    } else {
      w.Case("V2 > V1: the larger source drives R3, so the share adds to V1");
      w.Step("Vth3", "Vth3 = V1 + a3", "{V1} + {a3}");
    }
  }
  w.Step("Rth3", "Rth3 = R1 ÷ (R1 + R2) × R2", "{R1} ÷ ({R1} + {R2}) × {R2}");
  w.Step("I3", "I3 = Vth3 ÷ (Rth3 + R3)", "{Vth3} ÷ ({Rth3} + {R3})");
  w.Case("Seen by R3: Thevenin's Vth3 behind Rth3, or Norton's IN across RN = Rth3");
  w.Step("IN3", "IN = Vth3 ÷ Rth3", "{Vth3} ÷ {Rth3}");
  // This repeats the known quantity Rth3 under the label RN; no separate quantity is needed for
  // the Norton resistance.
  w.Step("Rth3", "RN = Rth3", "");
}

// Quantities: R12, R13, R23; S; R1, R2, R3.
void DeltaToWyeSteps(WorkingWriter& w) {
  w.Step("S", "S = R23 + R13 + R12", "{R23} + {R13} + {R12}");
  // Each wye arm is the product of the two delta sides that meet at its node, over the sum of all
  // three: three sides of 30Ω give 900 ÷ 90 = 10Ω.
  w.Step("R1", "R1 = R13 × R12 ÷ S", "{R13} × {R12} ÷ {S}");
  w.Step("R2", "R2 = R12 × R23 ÷ S", "{R12} × {R23} ÷ {S}");
  w.Step("R3", "R3 = R23 × R13 ÷ S", "{R23} × {R13} ÷ {S}");
}

// Quantities: R1, R2, R3; P; R12, R13, R23.
void WyeToDeltaSteps(WorkingWriter& w) {
  // P is in square ohms, so dividing by an arm gives ohms again. Three arms of 10Ω give P = 300
  // and sides of 30Ω, the reverse of the delta example.
  w.Step("P", "P = R1 × R2 + R2 × R3 + R3 × R1", "{R1} × {R2} + {R2} × {R3} + {R3} × {R1}");
  w.Case("Each delta side is P over the wye arm at the node it does not touch");
  w.Step("R12", "R12 = P ÷ R3", "{P} ÷ {R3}");
  w.Step("R13", "R13 = P ÷ R2", "{P} ÷ {R2}");
  w.Step("R23", "R23 = P ÷ R1", "{P} ÷ {R1}");
}

// Quantities: V, R1..R5; Va, Vb, Vth (and Vths, Va - Vb), Rth, IR5, Vab.
void BridgeSteps(WorkingWriter& w) {
  w.Step("Va", "Va = R3 ÷ (R3 + R4) × V", "{R3} ÷ ({R3} + {R4}) × {V}");
  w.Step("Vb", "Vb = R1 ÷ (R1 + R2) × V", "{R1} ÷ ({R1} + {R2}) × {V}");
  // Vth is a magnitude and cannot tell the direction, so the case is picked from the signed Vths:
  // Va = 3V and Vb = 5V give Vths = -2V but Vth = 2V.
  const double difference = w.known().Value("Vths");
  if (difference > 0) {
    w.Case("Va > Vb: the drop to node a is the larger, so Vth = Va - Vb");
  } else if (difference < 0) {
    w.Case("Va < Vb: the drop to node b is the larger, so Vth = Vb - Va");
  } else {
    w.Case("Va = Vb: the bridge is balanced, so no current flows in R5");
  }
  w.Step("Vth", "Vth = |Va - Vb|", "|{Va} - {Vb}|");
  // Seen from R5 with the source shorted, R3 beside R4 is in series with R1 beside R2: four 10Ω
  // resistors give 5 + 5 = 10Ω.
  w.Step("Rth", "Rth = R3 ÷ (R3 + R4) × R4 + R1 ÷ (R1 + R2) × R2",
         "{R3} ÷ ({R3} + {R4}) × {R4} + {R1} ÷ ({R1} + {R2}) × {R2}");
  w.Step("IR5", "IR5 = Vth ÷ (Rth + R5)", "{Vth} ÷ ({Rth} + {R5})");
  w.Step("Vab", "Vab = IR5 × R5", "{IR5} × {R5}");
}

// Quantities: V1..V3, R1..R3; G, and Vxy and IR2 with the sign their labels show in front.
void MillmanSteps(WorkingWriter& w) {
  w.Step("G", "G = 1/R1 + 1/R2 + 1/R3", "1/{R1} + 1/{R2} + 1/{R3}");
  w.Step("Vxy", "Vxy = (V1/R1 + V2/R2 + V3/R3) ÷ G", "({V1}/{R1} + {V2}/{R2} + {V3}/{R3}) ÷ {G}");
  if (MillmanRailXPositive(static_cast<float>(w.known().Value("Vxy")))) {
    w.Case("Vxy > 0: rail x is positive, so IR2 flows up through R2");
    w.Step("IR2", "IR2 = |Vxy - V2| ÷ R2", "|{Vxy} - {V2}| ÷ {R2}");
  } else {
    w.Case("Vxy ≤ 0: rail y is positive; IR2 flows down R2, written after a minus");
    // The minus stands outside the bars, so it marks direction only: Vxy = -2V, V2 = 4V and R2 =
    // 3Ω give -2A.
    w.Step("IR2", "IR2 = -|Vxy - V2| ÷ R2", "-|{Vxy} - {V2}| ÷ {R2}");
  }
}

// Quantities: V1, V2, R1, R2; Vab1, Vab2, Vab.
void SuperpositionSteps(WorkingWriter& w) {
  w.Case("Source 1 alone, source 2 replaced by a short circuit:");
  w.Step("Vab1", "Vab1 = R2 ÷ (R1 + R2) × V1", "{R2} ÷ ({R1} + {R2}) × {V1}");
  w.Case("Source 2 alone, source 1 replaced by a short circuit:");
  w.Step("Vab2", "Vab2 = R1 ÷ (R1 + R2) × V2", "{R1} ÷ ({R1} + {R2}) × {V2}");
  // The shares add with their signs: V1 = 8V, V2 = 4V, R1 = 1Ω and R2 = 3Ω give 6V + 1V = 7V.
  w.Step("Vab", "Vab = Vab1 + Vab2", "{Vab1} + {Vab2}");
}

}  // namespace drelk::solvers

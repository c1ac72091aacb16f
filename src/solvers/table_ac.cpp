// The eight AC circuits in the calculator table.
#include <array>

#include "solvers/ac.h"
#include "solvers/table_parts.h"

namespace drelk::solvers::table {
namespace {

// The reader named in a spec decides what its field accepts: ReadMkohms takes every text, while
// ReadPmicro and ReadVoltage can refuse one.
constexpr InputSpec kR{"R", "Resistance in Ω, kΩ, MΩ", "Ω", 4, ReadMkohms, "", "", 0};
constexpr InputSpec kL{"L", "Inductance in uH, mH, H", "H", 4, ReadPmicro, "", "", 0};
constexpr InputSpec kC{"C", "Capacitance in µF, pF", "F", 5, ReadPmicro, "", "", 0};
// Differs from kC only in the spelling of the micro sign in its label; the LC circuits use it.
constexpr InputSpec kLcC{"C", "Capacitance in uF, pF", "F", 5, ReadPmicro, "", "", 0};
constexpr InputSpec kV{"V", "Voltage in Volts (600 max)", "V", 4, ReadVoltage, "", "", 0};
constexpr InputSpec kF{"f", "Frequency Hz, kHz, MHz", "Hz", 4, ReadMkohms, "", "", 0};

// SolveCircuit reads the values by position, so the order in these four arrays and the order of
// its reads have to change together.
constexpr std::array<InputSpec, 4> kRlInputs{kR, kL, kV, kF};
constexpr std::array<InputSpec, 4> kRcInputs{kR, kC, kV, kF};
constexpr std::array<InputSpec, 4> kLcInputs{kL, kLcC, kV, kF};
constexpr std::array<InputSpec, 5> kRlcInputs{kR, kL, kC, kV, kF};

// One row of the results window and the quantity it shows.
struct AcResult {
  OutputSpec outputSpec;
  // A pointer to member lets one loop fetch any result from AcQuantities, and lets SolveCircuit
  // recognise the total current by comparing members.
  float AcQuantities::*member;
};
using P = Printer;
// Each constant ties a label, unit and printer to the member it shows, and is shared by the
// circuits that list it.
constexpr AcResult kXL{{"XL", "Inductive Reactance", "Ω", P::Resistor, Role::Shown}, &AcQuantities::XL};
constexpr AcResult kXC{{"XC", "Capacitive Reactance", "Ω", P::Resistor, Role::Shown}, &AcQuantities::XC};
constexpr AcResult kZ{{"Z", "Impedance", "Ω", P::Resistor, Role::Shown}, &AcQuantities::Z};
constexpr AcResult kI{{"I", "Total Current", "A", P::Current, Role::Shown}, &AcQuantities::I};
constexpr AcResult kVR{{"VR", "Resistor Voltage Drop", "V", P::Voltage, Role::Shown}, &AcQuantities::VR};
constexpr AcResult kVL{{"VL", "Inductor Voltage Drop", "V", P::Voltage, Role::Shown}, &AcQuantities::VL};
constexpr AcResult kVC{{"VC", "Capacitor Voltage Drop", "V", P::Voltage, Role::Shown}, &AcQuantities::VC};
constexpr AcResult kIR{{"IR", "Resistor Current", "A", P::Current, Role::Shown}, &AcQuantities::IR};
constexpr AcResult kIL{{"IL", "Inductor Current", "A", P::Current, Role::Shown}, &AcQuantities::IL};
constexpr AcResult kIC{{"IC", "Capacitor Current", "A", P::Current, Role::Shown}, &AcQuantities::IC};
constexpr AcResult kP{{"P", "True Power", "W", P::Watts, Role::Shown}, &AcQuantities::P};
constexpr AcResult kS{{"S", "Apparent Power", "VA", P::Watts, Role::Shown}, &AcQuantities::S};
constexpr AcResult kPF{{"PF", "Power Factor", "%", P::Percent, Role::Shown}, &AcQuantities::PF};
constexpr AcResult kTheta{{"theta", "Phase Angle", "°", P::Angle, Role::Shown}, &AcQuantities::theta};
constexpr AcResult kFr{{"fr", "Resonant Frequency", "Hz", P::Freq, Role::Shown}, &AcQuantities::fr};
// As a Step it is printed even at 0, which is its value when XL equals XC. Only the series RLC
// list has it.
constexpr AcResult kX{{"X", "Net reactance |XL - XC|", "Ω", P::Resistor, Role::Step}, &AcQuantities::X};

// The results each circuit computes, in the window's order; a result a circuit never computes
// (the resonance of an RL circuit, the true power of an LC one) is left out.
constexpr std::array kSeriesRl{kXL, kZ, kI, kVR, kVL, kP, kS, kPF, kTheta};
constexpr std::array kSeriesRc{kXC, kZ, kI, kVR, kVC, kP, kS, kPF, kTheta};
constexpr std::array kSeriesLc{kXL, kXC, kZ, kI, kVL, kVC, kS, kPF, kTheta, kFr};
constexpr std::array kSeriesRlc{kXL, kXC, kZ, kI, kVR, kVL, kVC, kP, kS, kPF, kTheta, kFr, kX};
constexpr std::array kParallelRl{kXL, kZ, kI, kIR, kIL, kP, kS, kPF, kTheta};
constexpr std::array kParallelRc{kXC, kZ, kI, kIR, kIC, kP, kS, kPF, kTheta};
// The power factor is left out here, though the series LC list has it.
constexpr std::array kParallelLc{kXL, kXC, kZ, kI, kIL, kIC, kS, kTheta, kFr};
constexpr std::array kParallelRlc{kXL, kXC, kZ, kI, kIR, kIL, kIC, kP, kS, kPF, kTheta, kFr};

// Copies the specs out of the result rows at compile time. Keeping the order matters: entry i of
// the specs describes the value SolveCircuit writes to out[i].
template <std::size_t N>
constexpr std::array<OutputSpec, N> SpecsOf(const std::array<AcResult, N>& results) {
  std::array<OutputSpec, N> outputSpecs{};
  for (std::size_t i = 0; i < N; ++i) outputSpecs[i] = results[i].outputSpec;
  return outputSpecs;
}

// Each of these has to be built from the same list its circuit passes to SolveCircuit, or values
// would appear under the wrong labels.
constexpr auto kSeriesRlSpecs = SpecsOf(kSeriesRl);
constexpr auto kSeriesRcSpecs = SpecsOf(kSeriesRc);
constexpr auto kSeriesLcSpecs = SpecsOf(kSeriesLc);
constexpr auto kSeriesRlcSpecs = SpecsOf(kSeriesRlc);
constexpr auto kParallelRlSpecs = SpecsOf(kParallelRl);
constexpr auto kParallelRcSpecs = SpecsOf(kParallelRc);
constexpr auto kParallelLcSpecs = SpecsOf(kParallelLc);
constexpr auto kParallelRlcSpecs = SpecsOf(kParallelRlc);

// The inputs come in the order of the kind's fields: R (not LC), L (not RC), C (not RL), V, f.
template <AcArrangement arrangement, AcKind kind, const auto& results>
void SolveCircuit(std::span<const float> in, std::span<Output> out) {
  // Advances only for a field the kind has, so the later fields close up. For RC, C is in[1], V is
  // in[2] and f is in[3]; for RLC the reads run from in[0] to in[4].
  std::size_t next = 0;
  // A component the kind lacks goes to SolveAc as 0 and takes nothing from the inputs.
  const float r = kind != AcKind::LC ? in[next++] : 0.0f;
  const float l = kind != AcKind::RC ? in[next++] : 0.0f;
  const float c = kind != AcKind::RL ? in[next++] : 0.0f;
  // Separate statements fix the order of the reads. With next++ inside the call's argument list
  // the order would be unspecified.
  const float v = in[next++];
  const float f = in[next++];
  const AcQuantities q = SolveAc(arrangement, kind, r, l, c, v, f);
  // out needs at least as many entries as the results list, since each row writes the entry with
  // its own index.
  for (std::size_t i = 0; i < results.size(); ++i) {
    const AcResult& result = results[i];
    // The dot binds tighter than .*, so this reads the member of q that result.member points to.
    const float value = q.*result.member;
    // The total current is always shown; the window leaves the other results blank at 0.
    if (result.outputSpec.role == Role::Step || result.member == &AcQuantities::I || AcResultShown(value)) {
      Print(out[i], result.outputSpec.printer, value);
    } else {
      // The number is handed over even when the window shows nothing for it.
      Blank(out[i], value);
    }
  }
}

using A = AcArrangement;
using K = AcKind;
// The inputs, the specs and SolveCircuit's template arguments of a row have to describe the same
// circuit. Series RL, for instance, has four inputs, which is what SolveCircuit reads for K::RL,
// and nine specs, taken from the same kSeriesRl list that is its third argument. Only the order
// ties the values to their labels.
const std::array<Calculator, 8> kCalculators{{
    {"ac-series-rl", "AC Circuits > Series RL Circuit", "resistor and inductor in series on an AC source", kRlInputs,
     kSeriesRlSpecs, SolveCircuit<A::Series, K::RL, kSeriesRl>, "11"},
    {"ac-series-rc", "AC Circuits > Series RC Circuit", "resistor and capacitor in series on an AC source", kRcInputs,
     kSeriesRcSpecs, SolveCircuit<A::Series, K::RC, kSeriesRc>, "12"},
    {"ac-series-lc", "AC Circuits > Series LC Circuit", "inductor and capacitor in series on an AC source", kLcInputs,
     kSeriesLcSpecs, SolveCircuit<A::Series, K::LC, kSeriesLc>, "13"},
    {"ac-series-rlc", "AC Circuits > Series RLC Circuit", "resistor, inductor and capacitor in series on an AC source",
     kRlcInputs, kSeriesRlcSpecs, SolveCircuit<A::Series, K::RLC, kSeriesRlc>, "14"},
    {"ac-parallel-rl", "AC Circuits > Parallel RL Circuit", "resistor and inductor in parallel on an AC source",
     kRlInputs, kParallelRlSpecs, SolveCircuit<A::Parallel, K::RL, kParallelRl>, "15"},
    {"ac-parallel-rc", "AC Circuits > Parallel RC Circuit", "resistor and capacitor in parallel on an AC source",
     kRcInputs, kParallelRcSpecs, SolveCircuit<A::Parallel, K::RC, kParallelRc>, "16"},
    {"ac-parallel-lc", "AC Circuits > Parallel LC Circuit", "inductor and capacitor in parallel on an AC source",
     kLcInputs, kParallelLcSpecs, SolveCircuit<A::Parallel, K::LC, kParallelLc>, "17"},
    {"ac-parallel-rlc", "AC Circuits > Parallel RLC Circuit",
     "resistor, inductor and capacitor in parallel on an AC source", kRlcInputs, kParallelRlcSpecs,
     SolveCircuit<A::Parallel, K::RLC, kParallelRlc>, "18"},
}};

}  // namespace

// The array lives as long as the program, so the returned view stays valid for callers that keep
// it.
std::span<const Calculator> AcCalculators() { return kCalculators; }

}  // namespace drelk::solvers::table

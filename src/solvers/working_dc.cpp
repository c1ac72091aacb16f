// The workings of the three DC circuits, in the table's names. Quantities: the count, V and
// R1..Rn; series Rtotal, IT, PT, VR1.., PR1..; parallel I1.., PR1.., Itotal, Ptotal, Rtotal;
// series-parallel R1..R3, R23 (the parallel pair Rp), Rtotal, Itotal, VR1..VR3, IR1..IR3,
// PR1..PR3, Ptotal.
#include <string>

#include "solvers/dc.h"
#include "solvers/working_steps.h"

namespace drelk::solvers {
namespace {

// "R1 + R2 + R3" of N terms made from a pattern with '#' for the number.
std::string Sum(std::string_view pattern, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) out += " + ";
    out += Numbered(pattern, i);
  }
  return out;
}

// The steps of each resistor or branch, '#' standing for its number.
constexpr StepFormula kSeriesDrop{"VR#", "VR# = R# × IT", "{R#} × {IT}"};
constexpr StepFormula kSeriesPower{"PR#", "PR# = VR# × IT", "{VR#} × {IT}"};
constexpr StepFormula kBranchCurrent{"I#", "I# = V ÷ R#", "{V} ÷ {R#}"};
constexpr StepFormula kBranchPower{"PR#", "PR# = V² ÷ R#", "({V})² ÷ {R#}"};

// The resistors the count field's value gives, as the calculator takes it.
int SeriesResistors(const WorkingWriter& w) { return SeriesCount(static_cast<float>(w.known().Value("count"))); }
int Branches(const WorkingWriter& w) { return ParallelCount(static_cast<float>(w.known().Value("count"))); }

}  // namespace

void DcSeriesSteps(WorkingWriter& w) {
  const int n = SeriesResistors(w);
  w.Case(std::to_string(n) + " resistors in series: one current IT flows through every one of them");
  w.Step("Rtotal", "Rtotal = " + Sum("R#", n), Sum("{R#}", n));
  w.Step("IT", "IT = V ÷ Rtotal", "{V} ÷ {Rtotal}");
  w.Step("PT", "PT = IT × V", "{IT} × {V}");
  for (int i = 1; i <= n; ++i) w.NumberedStep(kSeriesDrop, i);
  for (int i = 1; i <= n; ++i) w.NumberedStep(kSeriesPower, i);
}

void DcParallelSteps(WorkingWriter& w) {
  const int n = Branches(w);
  if (n == 0) {
    w.Case("No branches: the totals stay 0");
    return;
  }
  w.Case(std::to_string(n) + (n == 1 ? " branch" : " branches") +
         " across the source: each has the whole voltage V across it");
  for (int i = 1; i <= n; ++i) w.NumberedSteps({kBranchCurrent, kBranchPower}, i);
  w.Step("Ptotal", "PT = " + Sum("PR#", n), Sum("{PR#}", n));
  w.Step("Itotal", "IT = " + Sum("I#", n), Sum("{I#}", n));
  w.Step("Rtotal", "Rtotal = V ÷ IT", "{V} ÷ {Itotal}");
}

void DcSeriesParallelSteps(WorkingWriter& w) {
  w.Steps({{"R23", "Rp = 1 ÷ (1/R2 + 1/R3)", "1 ÷ (1/{R2} + 1/{R3})"},
           {"Rtotal", "RT = R1 + Rp", "{R1} + {R23}"},
           {"Itotal", "IT = V ÷ RT", "{V} ÷ {Rtotal}"},
           {"VR1", "VR1 = IT × R1", "{Itotal} × {R1}"},
           {"VR2", "VR2 = IT × Rp", "{Itotal} × {R23}"},
           {"IR2", "IR2 = VR2 ÷ R2", "{VR2} ÷ {R2}"},
           {"IR3", "IR3 = VR2 ÷ R3", "{VR2} ÷ {R3}"},
           {"PR1", "PR1 = VR1 × IT", "{VR1} × {Itotal}"},
           {"PR2", "PR2 = VR2 × IR2", "{VR2} × {IR2}"},
           {"PR3", "PR3 = VR2 × IR3", "{VR2} × {IR3}"}});
  w.Case("R2 and R3 are in parallel, and R1 carries the whole current:");
  w.Steps({
      {"VR3", "VR3 = VR2", ""},
      {"IR1", "IR1 = IT", ""},
      {"Ptotal", "PT = PR1 + PR2 + PR3", "{PR1} + {PR2} + {PR3}"},
  });
}

}  // namespace drelk::solvers

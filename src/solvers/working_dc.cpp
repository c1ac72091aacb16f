// The workings of the three DC circuits, in the table's names. Quantities: the count, V and
// R1..Rn; series Rtotal, IT, PT, VR1.., PR1..; parallel I1.., PR1.., Itotal, Ptotal, Rtotal;
// series-parallel R1..R3, R23 (the parallel pair Rp), Rtotal, Itotal, VR1..VR3, IR1..IR3,
// PR1..PR3, Ptotal.
#include <string>

#include "solvers/dc.h"
#include "solvers/working_steps.h"

namespace drelk::solvers {
namespace {

std::string Numbered(std::string_view pattern, int i) {
  std::string out;
  for (char c : pattern) {
    if (c == '#') {
      out += std::to_string(i);
    } else {
      out += c;
    }
  }
  return out;
}

// "R1 + R2 + R3" of N terms made from a pattern with '#' for the number.
std::string Sum(std::string_view pattern, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) out += " + ";
    out += Numbered(pattern, i);
  }
  return out;
}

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
  for (int i = 1; i <= n; ++i) w.Step(Numbered("VR#", i), Numbered("VR# = R# × IT", i), Numbered("{R#} × {IT}", i));
  for (int i = 1; i <= n; ++i) {
    w.Step(Numbered("PR#", i), Numbered("PR# = VR# × IT", i), Numbered("{VR#} × {IT}", i));
  }
}

void DcParallelSteps(WorkingWriter& w) {
  const int n = Branches(w);
  if (n == 0) {
    w.Case("No branches: the totals stay 0");
    return;
  }
  w.Case(std::to_string(n) + (n == 1 ? " branch" : " branches") +
         " across the source: each has the whole voltage V across it");
  for (int i = 1; i <= n; ++i) {
    w.Step(Numbered("I#", i), Numbered("I# = V ÷ R#", i), Numbered("{V} ÷ {R#}", i));
    w.Step(Numbered("PR#", i), Numbered("PR# = V² ÷ R#", i), Numbered("({V})² ÷ {R#}", i));
  }
  w.Step("Ptotal", "PT = " + Sum("PR#", n), Sum("{PR#}", n));
  w.Step("Itotal", "IT = " + Sum("I#", n), Sum("{I#}", n));
  w.Step("Rtotal", "Rtotal = V ÷ IT", "{V} ÷ {Itotal}");
}

void DcSeriesParallelSteps(WorkingWriter& w) {
  w.Step("R23", "Rp = 1 ÷ (1/R2 + 1/R3)", "1 ÷ (1/{R2} + 1/{R3})");
  w.Step("Rtotal", "RT = R1 + Rp", "{R1} + {R23}");
  w.Step("Itotal", "IT = V ÷ RT", "{V} ÷ {Rtotal}");
  w.Step("VR1", "VR1 = IT × R1", "{Itotal} × {R1}");
  w.Step("VR2", "VR2 = IT × Rp", "{Itotal} × {R23}");
  w.Step("IR2", "IR2 = VR2 ÷ R2", "{VR2} ÷ {R2}");
  w.Step("IR3", "IR3 = VR2 ÷ R3", "{VR2} ÷ {R3}");
  w.Step("PR1", "PR1 = VR1 × IT", "{VR1} × {Itotal}");
  w.Step("PR2", "PR2 = VR2 × IR2", "{VR2} × {IR2}");
  w.Step("PR3", "PR3 = VR2 × IR3", "{VR2} × {IR3}");
  w.Case("R2 and R3 are in parallel, and R1 carries the whole current:");
  w.Step("VR3", "VR3 = VR2", "");
  w.Step("IR1", "IR1 = IT", "");
  w.Step("Ptotal", "PT = PR1 + PR2 + PR3", "{PR1} + {PR2} + {PR3}");
}

}  // namespace drelk::solvers

#pragma once
// The steps of each calculator's working, one function a calculator; each writes its lines in
// the order the calculator computes, from the quantities the writer knows.
#include "solvers/working.h"

namespace drelk::solvers {

void SeriesRlSteps(WorkingWriter& w);
void SeriesRcSteps(WorkingWriter& w);
void SeriesLcSteps(WorkingWriter& w);
void SeriesRlcSteps(WorkingWriter& w);
void ParallelRlSteps(WorkingWriter& w);
void ParallelRcSteps(WorkingWriter& w);
void ParallelLcSteps(WorkingWriter& w);
void ParallelRlcSteps(WorkingWriter& w);

void RectangularToPolarSteps(WorkingWriter& w);
void PolarToRectangularSteps(WorkingWriter& w);

void DcSeriesSteps(WorkingWriter& w);
void DcParallelSteps(WorkingWriter& w);
void DcSeriesParallelSteps(WorkingWriter& w);

void TheveninSteps(WorkingWriter& w);
void DeltaToWyeSteps(WorkingWriter& w);
void WyeToDeltaSteps(WorkingWriter& w);
void BridgeSteps(WorkingWriter& w);
void MillmanSteps(WorkingWriter& w);
void SuperpositionSteps(WorkingWriter& w);

void RcTimeSteps(WorkingWriter& w);
void LrTimeSteps(WorkingWriter& w);

}  // namespace drelk::solvers

#pragma once
// The entry point of drelk-plot.so, the module of ours that holds the plotting library (PLplot and
// the cairo, pango and font libraries it pulls in). `drelk solve` loads it with dlopen only for
// --plot, so no other run maps them.
//
// The module exports one C function, DRELK_PLOT_MODULE_ENTRY, that returns its table for the
// version drelk asks for (null when it speaks another); drelk and the module are built together.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DRELK_PLOT_MODULE_VERSION 1u
#define DRELK_PLOT_MODULE_ENTRY "drelk_plot_module"

// One curve or set of points: y against the plot's x, already scaled to the panel's unit.
typedef struct DrelkPlotSeries {
  const char* label;  // UTF-8, in the legend
  const double* y;    // one per x; a value that is not finite is left out
  int rightAxis;      // 1: read against the panel's second (right) axis
  int points;         // 1: a mark at each point; 0: a line through them
  const double* x;    // null: the plot's x; otherwise count values of its own
  int count;          // the values of x when x is its own
  int colour;         // 0: the next colour of the plot; n: its nth colour (a curve and its points alike)
} DrelkPlotSeries;

// One panel: its series against the left axis and, where rightLabel is set, a second axis.
typedef struct DrelkPlotPanel {
  const char* leftLabel;   // UTF-8, with the unit: "|Z| (kΩ)"
  const char* rightLabel;  // null when there is no second axis
  const DrelkPlotSeries* series;
  int seriesCount;
} DrelkPlotPanel;

typedef struct DrelkPlotRequest {
  const char* file;
  const char* format;  // "png", "svg" or "pdf"
  const char* title;   // UTF-8
  const char* xLabel;  // UTF-8, with the unit: "f (kHz)"
  int logX;            // 1: a log axis (x values all above 0)
  const double* x;
  int count;
  const DrelkPlotPanel* panels;  // one above the other, sharing x
  int panelCount;
  char* error;  // why the plot could not be written, when it could not
  int errorSize;
} DrelkPlotRequest;

typedef struct DrelkPlotModule {
  uint32_t version;  // DRELK_PLOT_MODULE_VERSION of the module's build
  // Writes the plot into request->file; 1 when written, 0 with request->error filled.
  int (*plot)(DrelkPlotRequest* request);
} DrelkPlotModule;

typedef const DrelkPlotModule* (*DrelkPlotModuleEntry)(uint32_t version);

#ifdef __cplusplus
}
#endif

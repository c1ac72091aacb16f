#include "hosts/terminal/resize_request.h"

#include <gtest/gtest.h>

namespace drelk::pc {
namespace {

// A non-empty TMUX or STY overrules an xterm TERM, and without them the TERM prefix decides, so
// "screen.xterm-256color" is refused although it contains "xterm".
TEST(ResizeRequest, OnlyXtermsOutsideTmuxAndScreenAreAsked) {
  const struct {
    const char* term;
    const char* tmux;
    const char* sty;
    bool ask;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, true},
      {"xterm", "", "", true},  // empty variables are not set
      {"xterm-kitty", nullptr, nullptr, true},
      {"xterm-256color", "/tmp/tmux-0/default,123,0", nullptr, false},  // tmux passes TERM through
      {"xterm-256color", nullptr, "4242.pts-1.host", false},
      {"tmux-256color", nullptr, nullptr, false},  // tmux, reached over ssh without TMUX
      {"screen-256color", nullptr, nullptr, false},
      {"screen.xterm-256color", nullptr, nullptr, false},
      {"linux", nullptr, nullptr, false},
      {"vt100", nullptr, nullptr, false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayAskToResize(c.term, c.tmux, c.sty), c.ask)
        << (c.term ? c.term : "(no TERM)") << " TMUX=" << (c.tmux ? c.tmux : "") << " STY=" << (c.sty ? c.sty : "");
  }
}

// xterm itself (it sets XTERM_VERSION) ignores the request by default: the size notice says how
// to allow it. Other terminals that call themselves xterm, and xterm under tmux, are not told.
TEST(ResizeRequest, XtermItselfIsKnownByItsVersionVariable) {
  const struct {
    const char* term;
    const char* tmux;
    const char* xtermVersion;
    bool inXterm;
  } cases[] = {
      {"xterm", nullptr, "XTerm(379)", true},
      {"xterm-256color", nullptr, "XTerm(379)", true},
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-256color", nullptr, "", false},
      {"xterm-256color", "/tmp/tmux-0/default,1,0", "XTerm(379)", false},
      {"screen-256color", nullptr, "XTerm(379)", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InXterm(c.term, c.tmux, nullptr, c.xtermVersion), c.inXterm)
        << c.term << " XTERM_VERSION=" << (c.xtermVersion ? c.xtermVersion : "(unset)");
  }
}

// Height comes before width, so 25 rows by 80 columns gives 8;25;80; swapped arguments would ask
// for 80 rows.
TEST(ResizeRequest, IsTheWindowManipulationSequence) {
  EXPECT_EQ(ResizeRequest(25, 80), "\x1b[8;25;80t");
  EXPECT_EQ(ResizeRequest(24, 132), "\x1b[8;24;132t");
}

}  // namespace
}  // namespace drelk::pc

/*
 * Checks the two halves of asking a terminal to resize: whether the environment allows it, and the
 * exact bytes to send.
 */
#include "pc/terminal/resize_request.h"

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

// Height comes before width, so 25 rows by 80 columns gives 8;25;80; swapped arguments would ask
// for 80 rows.
TEST(ResizeRequest, IsTheWindowManipulationSequence) {
  EXPECT_EQ(ResizeRequest(25, 80), "\x1b[8;25;80t");
  EXPECT_EQ(ResizeRequest(24, 132), "\x1b[8;24;132t");
}

}  // namespace
}  // namespace drelk::pc

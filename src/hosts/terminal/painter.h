#pragma once
// Turns frames into the bytes that bring a terminal from what it shows to the new frame: only
// the cells that changed, grouped in runs that share a look. Each move is the shortest of an
// absolute move, a relative one, CR/LF or rewriting the cells in between; each SGR sends only the
// part of the attributes that changed, or a reset when that is shorter. A blank's foreground does
// not show, so blanks never change it. The runs go out in raster order or, when that is shorter,
// in the order that saves the most colour changes.
// ncurses' own update ends every frame by resetting the attributes (some 24 bytes a frame, and as
// many again to set them back), so the painter keeps the terminal's state itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hosts/terminal/render_rules.h"
#include "hosts/terminal/terminal_caps.h"
#include "pc/host.h"

namespace drelk::pc {

// Where the 80 x 25 screen's first cell stands (0-based) in a terminal of height x width: centred,
// the odd row or column of the spare space below and to the right.
struct ScreenOrigin {
  int top = 0;
  int left = 0;
};
ScreenOrigin CentredOrigin(int height, int width);

class CellPainter {
 public:
  explicit CellPainter(TerminalCaps caps);
  ColorMode mode() const { return caps_.mode; }

  // The bytes that show the frame on a terminal of height x width: the 80 x 25 cells centred in a
  // larger terminal, or the size notice in a smaller one. "" for a frame the terminal shows.
  std::string paint(const Frame& frame, int height, int width);
  // The next paint redraws everything and assumes nothing of the terminal's state (after a
  // resize, a resume, or anything else that may have disturbed the screen).
  void invalidate();
  // The bytes sent once after the screen is taken: the CGA colours (Custom mode) and enacs.
  std::string setup() const;
  // The size notice also says how to let xterm resize itself (see SizeNotice).
  void setInXterm(bool inXterm) { inXterm_ = inXterm; }

 private:
  // What the bytes sent so far have left the terminal's cursor and attributes at.
  struct Pen {
    int row = -1;  // 0-based terminal position, -1 unknown
    int column = -1;
    bool atMargin = false;  // a glyph just went into the rightmost column: only CR or CUP are sure
    bool styleKnown = false;
    CellStyle style;   // fg or bg -1: the terminal's default colour (just reset)
    bool acs = false;  // the alternate character set is on (known after a full paint)
  };
  // Changed cells next to each other in a row that can share one SGR.
  struct Run {
    int first = 0;  // cell index
    int count = 0;
    int bytes = 0;  // of its glyphs (a blank: one space), without character-set switches
    CellStyle style;
    bool anyFg = false;      // only blanks so far: the foreground and bold do not show
    bool blank = false;      // every cell a blank
    bool someBlank = false;  // some cell a blank
  };
  struct Pass;  // one way of sending the runs of a paint
  // The shortest way to a position and what it costs, worked out without building it: an absolute
  // move, or a relative one of up to three parts, in this order: a CR (to column 0, or off the
  // right margin), a move to the row, a move along it.
  // Wrap: the next glyph itself, written at a pending wrap, goes to the next row's start.
  enum class MoveForm { Stay, Cup, Relative, Wrap };
  enum class RowMove : std::uint8_t { None, Vpa, Cuu, Cud, Ri, Lf };
  enum class ColumnMove : std::uint8_t { None, Hpa, Cuf, Cub, Backspace, Rewrite };
  struct MovePlan {
    MoveForm form = MoveForm::Stay;
    bool cr = false;
    RowMove rowMove = RowMove::None;
    ColumnMove columnMove = ColumnMove::None;
    std::size_t length = 0;
  };
  struct ColumnPlan {
    ColumnMove form = ColumnMove::None;
    std::size_t length = 0;
  };
  // The shortest SGR to a look and what it costs: only what changed, or a reset.
  struct StylePlan {
    bool change = false;
    bool delta = false;
    std::size_t length = 0;
  };

  // What the painter sends is written once, into any sink (a std::string, or a count of the bytes
  // that plans with it): a move of a form other than Rewrite, and an SGR to look from was, only
  // what changed (delta) or from a reset.
  template <class Out>
  void writeRowMove(Out& out, RowMove form, int from, int row) const;
  template <class Out>
  void writeColumnMove(Out& out, ColumnMove form, int from, int column) const;
  template <class Out>
  void writeMove(Out& out, const MovePlan& plan, const Pen& pen, int row, int column) const;
  template <class Out>
  void writeSgr(Out& out, const CellStyle& was, const CellStyle& look, bool delta) const;
  template <class Out>
  void writeCup(Out& out, int row, int column) const;
  // glyphNext: a glyph is written next, so that a pending wrap may take the pen to the next row.
  MovePlan planMove(const Pen& pen, int row, int column, const Pass* pass, bool glyphNext = false) const;
  // The length of the shortest move of those that stay in the pen's row or go to the next row's
  // start (CR, CR LF, HPA, CUF, the cells again) or of an absolute one: how the reordering search
  // weighs the runs (see findShorterOrder).
  std::size_t rowLocalMoveLength(const Pen& pen, int row, int column, const Pass& pass) const;
  // The shortest move to the row from row from (0 where it is that row; longest where none can).
  std::pair<RowMove, std::size_t> planRowMove(int from, int row, std::size_t longest) const;
  // The shortest move along the row from column from, shorter than longest (none is longest).
  ColumnPlan planColumnMove(const Pen& pen, int row, int from, int column, const Pass* pass, std::size_t longest,
                            bool backward = true) const;
  StylePlan planStyle(const Pen& pen, CellStyle style, bool anyFg) const;
  // The fewest bytes an SGR from the pen to a look can take: a bound to rule out runs cheaply.
  std::uint32_t leastSgr(const Pen& pen, const CellStyle& style, bool anyFg) const;
  CellStyle keptLook(const Pen& pen, CellStyle style, bool anyFg) const;
  CellStyle resetLook(CellStyle kept, bool anyFg) const;
  template <class Out>
  void moveTo(Out& out, Pen& pen, int row, int column, const Pass* pass, bool glyphNext = false) const;
  template <class Out>
  void setStyle(Out& out, Pen& pen, CellStyle style, bool anyFg, const StylePlan* planned = nullptr) const;
  void resetPen(Pen& pen) const;
  template <class Out>
  // planned: the run's SGR as planStyle plans it from the pen, where that is known already.
  void emitRun(Out& out, Pen& pen, const Run& run, const Pass& pass, const StylePlan* planned = nullptr) const;
  // Sends the runs in screen order and marks their cells as sent in pass.
  template <class Out>
  void sendInOrder(Out& out, Pen& pen, const std::vector<Run>& runs, Pass& pass) const;
  // The order of the runs that saves the most colour changes, where its bytes come to fewer than
  // limit (true); marks the cells it has counted as sent in pass.
  bool findShorterOrder(Pen& pen, const std::vector<Run>& runs, Pass& pass, std::size_t limit,
                        std::vector<std::uint32_t>& order);
  // What findShorterOrder works in. A run as the search sees it:
  struct Candidate {
    int row;
    int column;
    std::uint32_t look;
    std::uint32_t cupLength;
    bool sent;
  };
  // The runs of one look whose absolute moves are alike long, in byLook.
  struct Group {
    std::uint32_t next;  // the first run of the group not known to be sent
    std::uint32_t end;
  };
  struct OrderScratch {
    std::vector<std::uint32_t> keys, looks, byLook, firstGroup, groupsEnd, head, placeInBucket, byBackground;
    std::vector<Candidate> candidates;
    std::vector<Group> groups;
    std::vector<std::vector<std::uint32_t>> buckets;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> penLooks;
  };
  static void MarkSent(std::vector<std::uint8_t>& pending, const Run& run);
  std::string paintNotice(int height, int width);
  // The bytes of cup to a 0-based position.
  std::string cup(int row, int column) const;
  // Writes the glyph of cell k, switching the alternate character set on or off for it.
  // Writes the glyphs of a run where no character goes out in the alternate character set.
  void writeGlyphs(std::string& out, const Pass& pass, const Run& run) const;
  template <class Out>
  void writeGlyph(Out& out, Pen& pen, const Pass& pass, std::size_t k) const;
  // Draws the bottom-right cell of a terminal that would scroll on it: written one cell to the left,
  // then pushed right by the cell before it, inserted.
  void drawLastCell(std::string& out, const Pass& pass);

  // Whether two cells show the same on the terminal (the same glyph in the same look; two blanks
  // on the same background), so that the one shown need not be replaced by the other.
  bool looksAlike(std::uint16_t a, std::uint16_t b) const;

  // The steps of a paint.
  // Each cell's look and glyph as the terminal draws it, and which cells are to be sent.
  Pass classifyCells(const VideoMemory& video, int height, int width) const;
  // Resets the attributes and clears the terminal, the clear filling the commonest background where it can.
  void clearScreen(std::string& out, Pass& pass, int height, int width);
  // Sets the commonest blank background so a clear paints it, and marks those blanks as sent.
  void fillWithCommonestBackground(std::string& out, Pass& pass);
  // The pending cells side by side in a row that one SGR can draw, in screen order.
  std::vector<Run> buildRuns(const Pass& pass) const;
  // Appends the bytes of the runs in raster order or in the reordered one, whichever is shorter
  // (the reordered one only where it comes to fewer than toBeat bytes, which nothing longer helps).
  void sendRuns(std::string& out, const std::vector<Run>& runs, Pass& pass, std::size_t toBeat);
  // What the end of a paint (its runs, the bottom-right cell and the cursor) changes of the state.
  struct Finish {
    Pen pen;
    CursorState shownCursor;
    int cursorVisible;
    int shape;
  };
  Finish finish() const { return {pen_, shownCursor_, cursorVisible_, shape_}; }
  void restore(const Finish& f) {
    pen_ = f.pen;
    shownCursor_ = f.shownCursor;
    cursorVisible_ = f.cursorVisible;
    shape_ = f.shape;
  }
  // Replaces out (the end of a paint of pending, sent from the state before) by that of the paint
  // without the cells that show as the terminal shows them already, where it is shorter.
  void sendLessWhereAlike(std::string& out, Pass& pass, const std::vector<std::uint8_t>& pending, const Finish& before,
                          const CursorState& cursor);
  // Sets the cursor's shape, position and visibility to the frame's.
  void placeCursor(std::string& out, const CursorState& cursor);

  TerminalCaps caps_;
  std::array<CellStyle, 256> styleOf_;         // StyleOf each attribute in caps_.mode (the nearest colours cost)
  std::array<std::string, 256> glyph_;         // what writing each character sends
  std::array<std::uint32_t, 256> glyphWord_;   // its first four bytes (a glyph has at most three)
  std::array<std::uint8_t, 256> glyphLength_;  // and its length
  std::array<bool, 256> spaceGlyph_;           // the character draws as a blank
  std::array<bool, 256> acsGlyph_{};           // the character goes out in the alternate character set
  bool usesAcs_ = false;                       // some character does
  // Whether a cell draws as a blank whose foreground does not show: a blank glyph or an invisible
  // attribute, unless underline or reverse video draw with the foreground.
  bool blankOf(std::uint16_t cell) const {
    const unsigned space = spaceGlyph_[CellCharacter(cell)] ? kSpaceDrawsBlank : 0u;
    return (blankWhen_[CellAttribute(cell)] & (kAlwaysBlank | space)) != 0;
  }
  // Each attribute's cells draw as blanks always, or where their glyph is a blank (blankOf's
  // rule in a table, as blankOf is asked for every cell sent).
  static constexpr std::uint8_t kAlwaysBlank = 1;
  static constexpr std::uint8_t kSpaceDrawsBlank = 2;
  std::array<std::uint8_t, 256> blankWhen_{};
  std::array<std::array<std::string, 257>, 2> colorText_;     // the SGR parameter of colour + 1, fg and bg
  std::array<std::array<std::uint8_t, 257>, 2> colorLength_;  // its length (0 in Mono, which sends none)
  bool valid_ = false;                                        // shown_ is what the terminal shows
  bool noticeShown_ = false;
  bool inXterm_ = false;
  int noticeHeight_ = 0;
  int noticeWidth_ = 0;
  int top_ = 0;
  int left_ = 0;
  VideoMemory shown_;
  CursorState shownCursor_;
  int cursorVisible_ = -1;  // -1 unknown
  int shape_ = -1;          // 0 underline, 1 block, -1 unknown
  Pen pen_;
  OrderScratch orderScratch_;  // kept between paints, so that a busy paint's search makes few allocations
};

}  // namespace drelk::pc

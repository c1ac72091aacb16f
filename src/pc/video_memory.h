#pragma once
// 80 x 25 text video memory: 2000 16-bit cells, row-major; low byte the CP437 character,
// high byte the attribute (fg + 16 * bg, + 128 for blink).
#include <array>
#include <cstdint>

namespace drelk::pc {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kCells = kRows * kColumns;

constexpr std::uint16_t MakeCell(std::uint8_t character, std::uint8_t attribute) {
  return static_cast<std::uint16_t>(character | (attribute << 8));
}
constexpr std::uint8_t CellCharacter(std::uint16_t cell) { return static_cast<std::uint8_t>(cell & 0xFF); }
constexpr std::uint8_t CellAttribute(std::uint16_t cell) { return static_cast<std::uint8_t>(cell >> 8); }

class VideoMemory {
 public:
  using Cells = std::array<std::uint16_t, kCells>;

  VideoMemory() { cells_.fill(0); }

  // Cell offset of a 1-based row and column; may lie outside the screen.
  static constexpr int Offset(int row, int column) { return (row - 1) * kColumns + (column - 1); }

  // Writes one cell; an offset outside the 2000 cells is ignored (the write is clipped).
  void write(int offset, std::uint16_t cell) {
    if (offset >= 0 && offset < kCells) cells_[static_cast<std::size_t>(offset)] = cell;
  }
  // Reads one cell; outside the screen reads as 0.
  std::uint16_t read(int offset) const {
    return (offset >= 0 && offset < kCells) ? cells_[static_cast<std::size_t>(offset)] : std::uint16_t{0};
  }
  std::uint16_t at(int row, int column) const { return read(Offset(row, column)); }
  std::uint8_t characterAt(int row, int column) const { return CellCharacter(at(row, column)); }
  std::uint8_t attributeAt(int row, int column) const { return CellAttribute(at(row, column)); }

  void fill(std::uint16_t cell) { cells_.fill(cell); }
  const Cells& cells() const { return cells_; }
  Cells& cells() { return cells_; }

  friend bool operator==(const VideoMemory&, const VideoMemory&) = default;

 private:
  Cells cells_;
};

}  // namespace drelk::pc

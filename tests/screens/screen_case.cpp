/*
 * Reads a screen test case from text, compares its rows with video memory, and writes it back as
 * text. ParseScreenCase turns the text into a ScreenCase or throws CaseError; CompareScreen then
 * reports differences, or WithScreen takes over the actual screen and FormatScreenCase prints the
 * result in the same format. A row's attributes are a string of palette keys, one per column,
 * which the case's palette turns into attribute bytes. In memory that string is 80 long; in text
 * its trailing blanks are dropped.
 */
#include "screens/screen_case.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "pc/cp437.h"

namespace drelk::testing {
namespace {

// Three characters, like "01|", so that the keys stand under their glyphs.
constexpr std::string_view kAttributePrefix = "  :";
// Black, blue, green, cyan, red, magenta, brown, grey, then their light forms, each on black.
constexpr std::string_view kColourKeys = ".ueadpowkUgcrmyW";
// Keys for the other attributes.
constexpr std::string_view kKeyChoices = "0123456789#$%&*+=@ABCDEFGHIJKLMNOPQRSTVXYZbfhijlnqstvxz";

// The lines are views into text, which must outlive them. Empty lines inside the text are kept,
// but a final newline adds none: "a\n\nb\n" gives a, an empty line and b.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> Glyphs(std::string_view utf8) {
  std::vector<std::string> glyphs;
  while (!utf8.empty()) {
    const std::string_view rest = utf8;
    // DecodeUtf8 takes one character off the front of utf8, so the loss in length is the number of
    // bytes the glyph has, three for │.
    if (!pc::DecodeUtf8(utf8)) throw CaseError("broken UTF-8");
    glyphs.emplace_back(rest.substr(0, rest.size() - utf8.size()));
  }
  return glyphs;
}

std::vector<std::string> ScreenGlyphs(const pc::VideoMemory& video, int row) {
  std::vector<std::string> glyphs;
  for (int column = 1; column <= pc::kColumns; ++column)
    glyphs.emplace_back(pc::Cp437GlyphUtf8(video.characterAt(row, column)));
  return glyphs;
}

std::string Join(const std::vector<std::string>& glyphs) {
  std::string out;
  for (const auto& g : glyphs) out += g;
  return out;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Hex(int attribute) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return {kDigits[static_cast<std::size_t>(attribute >> 4 & 0xF)], kDigits[static_cast<std::size_t>(attribute & 0xF)]};
}

CaseError ErrorAt(std::size_t line, const std::string& what) {
  return CaseError("line " + std::to_string(line + 1) + ": " + what);
}

void ParseHeader(std::string_view line, std::size_t number, ScreenCase& c, bool& haveKeys) {
  if (line.starts_with("#")) {
    c.comments.emplace_back(line.substr(1));
  } else if (line.starts_with("keys ")) {
    // A flag, because an empty script after "keys " is valid and c.keys alone could not show that
    // the line was there.
    if (haveKeys) throw ErrorAt(number, "a second keys line");
    c.keys = line.substr(5);
    haveKeys = true;
  } else if (line.starts_with("palette ")) {
    unsigned attribute = 0;
    char key = 0;
    char extra = 0;
    const std::string rest(line.substr(8));
    // Exactly two conversions must succeed: the third catches anything but blanks after the
    // number, so "W 0F x" gives 3 and is refused. A blank cannot be a key, because in an attribute
    // line it means that the column is not checked.
    if (std::sscanf(rest.c_str(), "%c %x %c", &key, &attribute, &extra) != 2 || key == ' ' || attribute > 0xFF)
      throw ErrorAt(number, "a palette line is 'palette KEY HEX'");
    if (!c.palette.emplace(key, static_cast<int>(attribute)).second)
      throw ErrorAt(number, std::string("palette key ") + key + " twice");
  } else if (!line.empty()) {
    throw ErrorAt(number, "neither a comment, keys, palette nor a row: '" + std::string(line) + "'");
  }
}

}  // namespace

ScreenCase ParseScreenCase(std::string_view text) {
  ScreenCase c;
  bool haveKeys = false;
  const auto lines = Lines(text);
  std::size_t i = 0;
  // The header ends at the first line that starts with 01 and has a third character; a text with
  // no rows is all header.
  for (; i < lines.size() && !(lines[i].size() >= 3 && lines[i].substr(0, 2) == "01"); ++i)
    ParseHeader(lines[i], i, c, haveKeys);
  if (!haveKeys) throw CaseError("no keys line");
  for (; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    if (line.starts_with(kAttributePrefix)) {
      if (c.rows.empty() || !c.rows.back().checked || c.rows.back().attributes)
        throw ErrorAt(i, "an attribute line belongs under a checked row");
      std::string keys(line.substr(kAttributePrefix.size()));
      if (keys.size() > pc::kColumns) throw ErrorAt(i, "an attribute line is longer than 80 columns");
      for (char k : keys) {
        if (k != ' ' && !c.palette.contains(k))
          throw ErrorAt(i, std::string("attribute key ") + k + " not in the palette");
      }
      // Padded to full width, so CompareScreen can index every column.
      keys.resize(pc::kColumns, ' ');
      c.rows.back().attributes = keys;
      continue;
    }
    // The number expected comes from the rows read so far, so a missing, repeated or misplaced row
    // stops here.
    const std::string number = TwoDigits(static_cast<int>(c.rows.size()) + 1);
    if (c.rows.size() == pc::kRows || !line.starts_with(number) || line.size() < 3)
      throw ErrorAt(i, "expected row " + number + " ('" + number + "|' or '" + number + "~')");
    CaseRow row;
    if (line[2] == '~') {
      row.checked = false;
    } else if (line[2] == '|' && line.ends_with("|") && line.size() >= 4) {
      // The 4 bytes taken off are the two digits and both bars. The size check keeps one bar from
      // serving as both, as in "01|", where size - 4 would wrap around.
      row.glyphs = Glyphs(line.substr(3, line.size() - 4));
      if (row.glyphs.size() != pc::kColumns)
        throw ErrorAt(i, "row " + number + " has " + std::to_string(row.glyphs.size()) + " glyphs, not 80");
    } else {
      throw ErrorAt(i, "row " + number + " is '" + number + "|' + 80 glyphs + '|', or '" + number + "~'");
    }
    c.rows.push_back(std::move(row));
  }
  // No rows at all is accepted, for WithScreen can fill them in; otherwise CompareScreen relies on
  // all 25 being there.
  if (!c.rows.empty() && c.rows.size() != pc::kRows)
    throw CaseError("rows 1 to " + std::to_string(c.rows.size()) + " only; a case has all 25");
  return c;
}

std::string FormatScreenCase(const ScreenCase& c) {
  std::string out;
  for (const auto& comment : c.comments) out += "#" + comment + "\n";
  out += "keys " + c.keys + "\n";
  for (const auto& [key, attribute] : c.palette) out += std::string("palette ") + key + " " + Hex(attribute) + "\n";
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    const CaseRow& row = c.rows[r];
    const std::string number = TwoDigits(static_cast<int>(r) + 1);
    if (!row.checked) {
      out += number + "~\n";
      continue;
    }
    out += number + "|" + Join(row.glyphs) + "|\n";
    if (row.attributes) {
      std::string keys = *row.attributes;
      // For a string of blanks only, find_last_not_of gives npos and npos + 1 is 0, so everything
      // is erased.
      keys.erase(keys.find_last_not_of(' ') + 1);
      out += std::string(kAttributePrefix) + keys + "\n";
    }
  }
  return out;
}

std::string CompareScreen(const ScreenCase& c, const pc::VideoMemory& video) {
  if (c.rows.empty()) return "the case has no rows\n";
  std::ostringstream out;
  for (int r = 1; r <= pc::kRows; ++r) {
    const CaseRow& row = c.rows[static_cast<std::size_t>(r - 1)];
    if (!row.checked) continue;
    const auto actual = ScreenGlyphs(video, r);
    std::string textCarets(pc::kColumns, ' '), attributeCarets(pc::kColumns, ' ');
    std::string actualAttributes;
    bool textDiffers = false, attributeDiffers = false;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      if (actual[i] != row.glyphs[i]) {
        textCarets[i] = '^';
        textDiffers = true;
      }
      const int attribute = video.attributeAt(r, static_cast<int>(i) + 1);
      if (row.attributes && (*row.attributes)[i] != ' ' && c.palette.at((*row.attributes)[i]) != attribute) {
        attributeCarets[i] = '^';
        attributeDiffers = true;
      }
    }
    textCarets.erase(textCarets.find_last_not_of(' ') + 1);
    attributeCarets.erase(attributeCarets.find_last_not_of(' ') + 1);
    if (textDiffers) {
      out << "row " << TwoDigits(r) << " text differs\n"
          << "  expected |" << Join(row.glyphs) << "|\n"
          << "  actual   |" << Join(actual) << "|\n"
          << "            " << textCarets << "\n";
    }
    if (attributeDiffers) {
      out << "row " << TwoDigits(r) << " attributes differ at columns";
      for (std::size_t i = 0; i < attributeCarets.size(); ++i) {
        if (attributeCarets[i] == '^') {
          out << " " << i + 1 << " (" << Hex(c.palette.at((*row.attributes)[i])) << " expected, "
              << Hex(video.attributeAt(r, static_cast<int>(i) + 1)) << " found)";
        }
      }
      out << "\n  text     |" << Join(actual) << "|\n"
          << "            " << attributeCarets << "\n";
    }
  }
  return out.str();
}

// Rows marked unchecked stay as they are, and rows without attributes get none; an empty case gets
// 25 fresh rows first.
ScreenCase WithScreen(ScreenCase c, const pc::VideoMemory& video) {
  if (c.rows.empty()) c.rows.resize(pc::kRows);
  // Finds the key for an attribute, adding one to the palette if needed: a key already there, then
  // the usual colour key if free, then the first free choice. With an empty palette 14 becomes y
  // and 62 becomes 0.
  auto keyOf = [&](int attribute) {
    for (const auto& [key, value] : c.palette) {
      if (value == attribute) return key;
    }
    // The usual key of a colour on black, so that cases spell their attributes alike.
    if (attribute < 16 && !c.palette.contains(kColourKeys[static_cast<std::size_t>(attribute)])) {
      c.palette.emplace(kColourKeys[static_cast<std::size_t>(attribute)], attribute);
      return kColourKeys[static_cast<std::size_t>(attribute)];
    }
    for (char key : kKeyChoices) {
      if (!c.palette.contains(key)) {
        c.palette.emplace(key, attribute);
        return key;
      }
    }
    throw CaseError("more attributes than palette keys");
  };
  for (int r = 1; r <= pc::kRows; ++r) {
    CaseRow& row = c.rows[static_cast<std::size_t>(r - 1)];
    if (!row.checked) continue;
    row.glyphs = ScreenGlyphs(video, r);
    if (row.attributes) {
      std::string keys;
      // Every column gets a key here, so columns left blank before are checked from now on.
      for (int column = 1; column <= pc::kColumns; ++column) keys += keyOf(video.attributeAt(r, column));
      row.attributes = keys;
    }
  }
  // Keys that no attribute line uses only make the header longer.
  std::erase_if(c.palette, [&](const auto& entry) {
    // Must follow the loop above, since only then do the rows hold the keys they will keep.
    return std::none_of(c.rows.begin(), c.rows.end(), [&](const CaseRow& row) {
      return row.attributes && row.attributes->find(entry.first) != std::string::npos;
    });
  });
  return c;
}

}  // namespace drelk::testing

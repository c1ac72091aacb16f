#pragma once
// The navigation codes as the numbers of the tables of repeat codes, last-menu codes and prompt
// rows, so that tests compare a calculator's codes with those tables. Found by argument-dependent
// lookup: Number(codes.repeatCode).
#include "circuits/context.h"

namespace drelk::circuits {

inline int Number(RepeatCode code) { return static_cast<int>(code); }
inline int Number(LastMenu code) { return static_cast<int>(code); }
inline int Number(PromptRow row) { return static_cast<int>(row); }

// The codes that a calculator which set these numbers would leave.
inline NavigationCodes CodesOf(int repeatCode, int lastMenuCode, int promptRow) {
  return {RepeatCode{repeatCode}, LastMenu{lastMenuCode}, PromptRow{promptRow}};
}

}  // namespace drelk::circuits

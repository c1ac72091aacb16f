#pragma once
// The screens App steps through (shell/app.h): the menu a last-menu code names and the navigation
// prompt.
#include <optional>
#include <vector>

#include "circuits/context.h"
#include "pc/machine.h"
#include "shell/route.h"

namespace drelk::shell {

// The menu a last-menu code names; none for a code that no menu has (0 before any calculator
// has run).
std::optional<Place> MenuOfLastMenu(circuits::LastMenu code);

// Draws the navigation prompt on row 21 (through the console) or row 24 (straight into video
// memory) and waits for R, L, M or E in either case, chiming at any other key. Returns the letter
// in upper case. A click on a word ("[ ]epeat" ...) types its letter.
char NavigationPrompt(pc::Machine& machine, circuits::PromptRow row);
void DrawNavigationPrompt(pc::Machine& machine, circuits::PromptRow row);
// A click on a word of the navigation prompt or on its bracket types its letter.
std::vector<pc::ClickTarget> NavigationTargets(circuits::PromptRow row);
// R, L, M or E for the key of that letter in either case; 0 for any other key.
char NavigationLetter(pc::Key key);
// Waits for R, L, M or E in either case, chiming at any other key, an extended one included.
char WaitNavigationKey(pc::Machine& machine);

}  // namespace drelk::shell

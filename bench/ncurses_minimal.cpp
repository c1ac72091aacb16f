// The least an ncurses program does to show one screen: initialise, paint 25 lines of text, wait for
// a key. The start-up benchmark sets drelk's time to its first byte beside this one's.
#include <ncurses.h>

int main() {
  initscr();
  noecho();
  cbreak();
  for (int row = 0; row < 25; ++row)
    mvprintw(row, 0, "%-80s", "A minimal ncurses program paints one screen and waits for a key.");
  refresh();
  getch();
  endwin();
  return 0;
}

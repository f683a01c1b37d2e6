#pragma once

// Colours the terminal's description (terminfo, after TERM) gives for the
// terminal on `fd`: -1 when the description names none, 0 when there is no
// description at all.
int terminal_colours(int fd);

#pragma once

// Everything the choice of a picture's method needs from the terminal on the
// session: its description, its environment, its size and, where that could
// change the choice, its answers.

#include "termpic/terminal_picture.h"
#include "termpic/terminal_session.h"

PictureSetup examine_terminal(const TerminalSession& session, char** envp);

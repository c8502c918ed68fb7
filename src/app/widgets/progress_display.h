// A progress bar that follows a tool's progress while the tool runs on the window's thread.
#pragma once

#include "tools/progress.h"

class QProgressBar;

// Moves bar to the reported position and lets the window repaint at once, user input held
// back until the tool is done: at the start, at the end, and between them at most once a
// frame (16 ms), so that a job of many small blocks or games goes at the speed of the tool.
zeziver::progress_callback progress_on(QProgressBar* bar);

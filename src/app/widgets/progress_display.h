// A progress bar that follows a tool's progress while the tool runs on the window's thread.
#pragma once

#include "tools/progress.h"

class QProgressBar;

// Moves bar to each reported position and lets the window repaint at once, user input held
// back until the tool is done. Repaints only when the bar's fill changes by a step that
// shows, so that a job of many small blocks is not slowed by painting.
zeziver::progress_callback progress_on(QProgressBar* bar);

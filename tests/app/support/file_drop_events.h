// Files dragged from a file manager and let go over a control, as window tests drop them.
#pragma once

#include <string>
#include <vector>

class QWidget;

// Drags these files over target and lets go, as a file manager does; returns whether the
// target took them.
bool drop_files(QWidget* target, const std::vector<std::string>& paths);

// Files dragged in from a file manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

using take_dropped_files = std::function<void(const std::vector<std::string>& paths)>;

// Takes local files dropped on target (for a list, its viewport) and hands over their raw
// paths in drop order. Anything else dragged over it is the target's own business: an edit
// still takes dragged text, a list refuses it.
void accept_file_drops(QWidget* target, take_dropped_files take);

// The Split panel: its controls and handlers.
#include "app/form.h"

void TForm1::create_split_controls() {}

void TForm1::connect_split_controls() {}

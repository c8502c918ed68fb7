// The Advanced header panel: its controls and handlers.
#include "app/form.h"

void TForm1::create_advanced_controls() {}

void TForm1::connect_advanced_controls() {}

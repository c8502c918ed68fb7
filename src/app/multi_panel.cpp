// The Multi panel: its controls and handlers.
#include "app/form.h"

void TForm1::create_multi_controls() {}

void TForm1::connect_multi_controls() {}

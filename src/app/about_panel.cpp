// The About panel: its controls and handlers.
#include "app/form.h"

void TForm1::create_about_controls() {}

void TForm1::connect_about_controls() {}

// The borderless frame: its controls and handlers.
#include "app/form.h"

void TForm1::create_frame_controls() {}

void TForm1::connect_frame_controls() {}

// The Splice panel: its controls and handlers.
#include "app/form.h"

void TForm1::create_splice_controls() {}

void TForm1::connect_splice_controls() {}

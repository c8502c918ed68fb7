// The lone panel setup.
#include "app/support/fake_host.h"

lone_panel_setup::lone_panel_setup()
{
    state.listed_folder = folder;
    window.resize(575, 310);
    window.show();
}

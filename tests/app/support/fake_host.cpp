// The lone panel setup.
#include "app/support/fake_host.h"

#include "platform/folders.h"

lone_panel_setup::lone_panel_setup()
{
    zeziver::change_folder(folder);
    window.resize(575, 310);
    window.show();
}

// The program as the desktop knows it: its application id and its icon.
#pragma once

// Gives the application its id (the desktop entry's name, and its Wayland app id) and its
// window icon: the installed theme icon of that id, else the icon built into the program.
void identify_application();

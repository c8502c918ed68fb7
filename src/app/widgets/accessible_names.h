// Names for screen readers: every control is read out by its caption or by the label beside it.
#pragma once

class QWidget;

// Gives each control under root that a screen reader would read without a name (a box whose
// caption is a label of its own, an edit, a drop-down, a list) the text of the label on its
// row nearest to it, or else of the nearest label above it; a button whose caption is only a
// sign ("...", "+") is named by its hint first. Names already given stay.
void name_controls_by_their_labels(QWidget* root);

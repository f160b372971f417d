#pragma once

// Enters every window of the desktop program into the window factory of the
// main window. Called once before the main window is created.
void Fenster_Eintragen();

#pragma once

#include <QString>

// The program's one version, the project's own: the title bar, the info window, message boxes
// and --version all show it. The reference data has a version of its own (DBVersion).
QString Programmversion();
// "Quillmark 2.12": what message boxes carry as their title.
QString Programmtitel();

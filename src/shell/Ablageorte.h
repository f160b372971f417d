#pragma once

#include <QString>

// Where the program finds what it reads and keeps what it writes. Every part asks here.
//
// Run from its build folder, the program keeps everything in its own folder: label files, help
// and demo data beside the executables, and so the databases, the update folders and margin.INI.
// Installed (its folder is PREFIX/bin with PREFIX/share/quillmark beside it), it reads the files
// it ships from PREFIX/share/quillmark and writes nothing there: databases and update folders
// go to $XDG_DATA_HOME/quillmark (~/.local/share/quillmark), margin.INI to
// $XDG_CONFIG_HOME/quillmark (~/.config/quillmark). The layout decides, not whether the
// program's folder can be written: a prefix the user owns is an installation all the same.
struct Ablageorte {
    QString mitgeliefert;  // label files, help pages, demo data; with trailing separator
    QString daten;         // database files and update folders; with trailing separator
    QString konfiguration; // the folder of margin.INI; with trailing separator
    bool installiert = false;

    // The places for a program started from this folder.
    static Ablageorte fuer(const QString& programmordner);
    // Everything in one folder, as a build-folder run keeps it.
    static Ablageorte imOrdner(const QString& ordner);

    QString konfigurationsdatei() const { return konfiguration + "margin.INI"; }

    // Creates the user's folders of an installed program and, on its first start, margin.INI
    // from the one it ships. Nothing for a build-folder run.
    void einrichten() const;
};

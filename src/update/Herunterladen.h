#pragma once

#include "update/Updateart.h"

#include <QDate>
#include <QString>

struct Updateumgebung;

// The download of an update file from the exchange's web page: the downloader (wget) follows
// the page's links one level deep into its "blob" directory and keeps only the file asked for.
// It runs as a separate process with an argument list, no shell; the proxy, when one is used,
// only in its environment; certificates are checked.

struct Download {
    bool erfolgreich = false;
    QString dateiname; // of the last attempt
    QString pfad;      // in the download folder, also on failure
    QDate tag;         // the business day the file is for
};

// Up to three attempts, for the business day before today and the two before it. The file
// ends up in the download folder; one left there by an earlier download counts as well.
Download UpdateDatei_Laden(Updateumgebung& u, Updateart art);

// Is there a route to the page's host (through the proxy: to the proxy's)? Nothing is sent to
// find out. Error message 96 when not.
bool Verbindung_Pruefen(Updateumgebung& u, Updateart art);

// Extracts basis + ".txt" from ordner/basis.zip into ordner; the status bar tells how many
// files came out and how many failed. False when the archive gave nothing.
bool Zip_Entpacken(Updateumgebung& u, const QString& ordner, const QString& basis);

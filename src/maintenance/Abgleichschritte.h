#pragma once

#include "update/Updatedatei.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Updateumgebung;

// What rebuilding from the derivatives and from the equities file share.
namespace Abgleichschritte {

// The download folder exists afterwards; false (and "Cannot create" with the path) when not.
bool Ordner_Anlegen(Updateumgebung& u);

// The lines of a file that is whole: the last line is the closing line "*EOF*" and every line
// fitted its layout. Otherwise the lines that did not fit go to the error log and the user is
// told that nothing was changed (special message 35 with the file).
bool Vollstaendig(Updateumgebung& u, const QString& pfad, const QStringList& zeilen,
                  const std::vector<Zeilenfehler>& fehler);

// Error log row 50: the product was not in the table and was appended as a new one.
void Neues_Produkt_Melden(Updateumgebung& u, const QString& code);

// What a file rebuilds: the title of its report, the product types it lists and the columns a
// product is known by in it.
struct Abgleichsart {
    QString titel;
    QStringList arten;
    QStringList schluessel;
};

// Applies the n lines of a whole file in one transaction with a fresh error log: each line
// applied gives the code it names. Then the products of the file's types that no line named
// (by any of their key columns) are marked as no longer used and the error log is reported by
// count. The report list: the title, then the codes of the file in file order, each once.
QStringList Abgleichen(Updateumgebung& u, qint64 n, const Abgleichsart& art,
                       const std::function<QString(qint64 zeile)>& anwenden);

} // namespace Abgleichschritte

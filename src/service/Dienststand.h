#pragma once

#include "batch/Portfoliolauf.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// What a look at the database file tells without opening it: whether it may have changed.
struct Dateisignatur {
    qint64 groesse = -1;
    qint64 geaendertNs = 0;
    quint64 knoten = 0;
    bool operator==(const Dateisignatur&) const = default;
    static Dateisignatur lesen(const QString& pfad);
};

// The reference data the service calculates with: a consistent copy of the database file taken
// without holding the file, and the reference data read from it once, as a batch run reads it.
// Every calculation on one stand sees the same reference data; a new stand replaces it whole.
class Dienststand {
public:
    // Copies and reads the file. nummer counts the stands of the service. Throws
    // DatenbankFehler when the file cannot be copied or read.
    static std::shared_ptr<const Dienststand>
    laden(const QString& quelle, const QString& konfigurationsdatei, quint64 nummer);

    // The copy, which no one writes: a worker calculates on a copy of its own.
    QString datei() const { return ordner_.filePath("Referenz.abs"); }
    const Laufgrundlage& grundlage() const { return grundlage_; }
    // The content of every table the calculation reads as reference data (all but the input,
    // the saved portfolios, the error log and the work and result tables of a calculation).
    const QByteArray& fingerabdruck() const { return fingerabdruck_; }

    quint64 nummer() const { return nummer_; }
    Dateisignatur signatur() const { return signatur_; }
    QString dbVersion() const { return dbVersion_; }        // of the product data (margin.INI)
    QDateTime dateiGeaendert() const { return geaendert_; } // the file's last change when read
    // The business day of the newest state of the reference data an update recorded.
    std::optional<QDate> letztesUpdate() const { return letztesUpdate_; }
    QDateTime gelesen() const { return gelesen_; }

private:
    Dienststand() = default;

    QTemporaryDir ordner_;
    Laufgrundlage grundlage_;
    QByteArray fingerabdruck_;
    quint64 nummer_ = 0;
    Dateisignatur signatur_;
    QString dbVersion_;
    QDateTime geaendert_, gelesen_;
    std::optional<QDate> letztesUpdate_;
};

/*
 * Shows the FehlerP table read-only in a three-column grid, ordered by line number and then LfdNr,
 * and exports it to a workbook. neuLaden runs the query, fetches every row and relabels the
 * window. The header texts come from the label file and are later reused as the export's column
 * titles, so the export shows the same captions as the grid.
 */
#include "refdata/TFehlerprotokoll.h"

#include "shell/Arbeitsmappe.h"
#include "shell/Arbeitsmappenausgabe.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "shell/Tabellenblatt.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Field names in the query's column order. They serve as label keys with a TAB_ prefix and as
// fallback header texts.
const char* const kFelder[] = {"ZeilenNr", "ProdName", "Beschreibung"};
}

TFehlerprotokoll::TFehlerprotokoll(TMain& haupt)
    : haupt_(haupt)
    , titel_(new QLabel(this))
    , gitter_(new QTableView(this))
    , modell_(new QSqlQueryModel(this))
    , ausgabe_(new QPushButton(this))
    , schliessen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 3);
    gitter_->setModel(modell_);
    gitter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter_->horizontalHeader()->setStretchLastSection(true);
    gitter_->verticalHeader()->hide();
    Spaltenbreiten::anbringen(gitter_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ausgabe_);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addWidget(gitter_, 1);
    layout->addLayout(knoepfe);
    connect(ausgabe_, &QPushButton::clicked, this, &TFehlerprotokoll::exportieren);
    schliessen_->setDefault(true);
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    resize(720, 360);
    neuLaden();
}

void TFehlerprotokoll::neuLaden() {
    modell_->setQuery(
        QSqlQuery("SELECT ZeilenNr, ProdName, Beschreibung FROM FehlerP ORDER BY ZeilenNr, LfdNr",
                  Datenbank::verbindung()));
    while (modell_->canFetchMore()) modell_->fetchMore();
    Beschriften();
}

void TFehlerprotokoll::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString titel = l.text("Fehlerprotokoll", "L0", "Fehlerprotokoll");
    setWindowTitle(titel);
    titel_->setText(titel);
    // When the label file has no TAB_ZeilenNr entry, the header shows ZeilenNr itself.
    for (int i = 0; i < 3; ++i)
        modell_->setHeaderData(i, Qt::Horizontal,
                               l.text("Fehlerprotokoll", QString("TAB_") + kFelder[i], kFelder[i]));
    ausgabe_->setText(l.text("Allgemein", "L_Ausgabe", "Ausgabe in Excel"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
}

void TFehlerprotokoll::exportieren() {
    Tabellenblatt blatt;
    blatt.titel = titel_->text();
    blatt.fett = "A1:C3";
    for (int s = 0; s < 3; ++s)
        blatt.spaltentitel << modell_->headerData(s, Qt::Horizontal).toString();
    // The line number is written as a number and the other two fields as text, one sheet row per
    // model row.
    for (int z = 0; z < modell_->rowCount(); ++z)
        blatt.zeilen.push_back(
            {Arbeitsmappe::Zelle::alsZahl(modell_->index(z, 0).data().toInt()),
             Arbeitsmappe::Zelle::alsText(modell_->index(z, 1).data().toString()),
             Arbeitsmappe::Zelle::alsText(modell_->index(z, 2).data().toString())});
    Arbeitsmappe m;
    blatt.schreiben(m);
    arbeitsmappeAusgeben(m, haupt_.dialoge());
}

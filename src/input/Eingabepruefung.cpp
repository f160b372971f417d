/*
 * Checks every input row before a calculation or on request. Eingaben_Pruefen walks the table from
 * last row to first inside one database transaction, with change dispatch suppressed. It deletes
 * rows without a product code, runs a Zeilenpruefung on each remaining row and writes each row
 * back. A Zeilenpruefung logs every problem it finds and returns the number of the last error, -1,
 * or 0 when the row passed. Eingaben_Ueberpruefen and Berechnung_Starten empty the error log
 * first, run the check in their own mode and report the error count when it fails.
 */
#include "calendar/DatumQt.h"
#include "calendar/Datumstext.h"
#include "input/Eingabelogik.h"
#include "input/Zeilenupdate.h"
#include "pricing/Modellgedaechtnis.h"
#include "shell/Dialoge.h"
#include "store/Produktarten.h"
#include "store/Sql.h"

namespace {

// The checks of one row: every problem appends an error log row and sets
// the row status; the checks go on after a problem.
class Zeilenpruefung {
public:
    // z_ is a reference into the table, so it sees field changes made through e_ while the checks
    // run. t_ is the upper-cased product type, or empty when the row has no product.
    Zeilenpruefung(Eingabelogik& e, int zeile, const QString& modus)
        : e_(e)
        , zeile_(zeile)
        , modus_(modus)
        , z_(e.tabelle().zeile(zeile))
        , p_(e.produktVon(z_))
        , t_(p_ ? p_->Art.toUpper() : QString()) {}

    // An unlisted product ends the checks at once with error 1. Otherwise the checks run in a
    // fixed order, and the volatility step runs only while no earlier check has failed.
    int pruefen() {
        if (p_ && !e_.produktGelistet(*p_)) {
            fehler(1, 'S', p_->Produkt);
            return status_;
        }
        grunddaten();
        if (Produktarten::IstDerivatTyp(t_)) derivat();
        if (t_ == "E" && !QStringList{"BRUTTO", "NETTO", "GROSS", "NET"}.contains(
                             z_.BruttoNetto.trimmed().toUpper()))
            fehler(15);
        if (t_ == "E" || t_ == "B") kasse();
        if (p_ && Produktarten::preisNachLaufzeit(*p_)) laufzeitpreis();
        if (p_ && Produktarten::IstDerivatTyp(t_) && !z_.Laufzeit.isEmpty()) laufzeitGueltig();
        if (status_ == 0 && Produktarten::IstDerivatTyp(t_) && ofDerZeile() == "O") volatilitaet();
        return status_;
    }

private:
    QString ofDerZeile() const { return z_.O_F.trimmed().toUpper(); }

    // Log row numbers are 1-based. The product name comes from the product, or from the row's raw
    // code when no product matched. The last error number becomes the row status.
    void fehler(int nummer, QChar art = 'F', const QString& zusatz = {}) {
        e_.protokoll().Fehlerzeile_Anhaengen(zeile_ + 1, p_ ? p_->Produkt : z_.Produkte, nummer,
                                             art, zusatz);
        status_ = nummer;
    }

    void grunddaten() {
        if (!p_ || p_->AktPreis <= 0) fehler(13);
        if (z_.LS.trimmed().toUpper() != "L" && z_.LS.trimmed().toUpper() != "S") fehler(65);
        // llround rounds halves away from zero, so a quantity of 0.4 counts as zero and raises the
        // error, while 0.5 becomes 1 and passes.
        if (std::llround(z_.Anzahl) == 0) fehler(t_ == "B" ? 26 : 10);
    }

    void derivat() {
        // An O/F marker other than O or F raises error 27 and skips the remaining derivative
        // checks.
        if (ofDerZeile() != "O" && ofDerZeile() != "F") {
            fehler(27);
            return;
        }
        if (z_.Laufzeit.isEmpty()) fehler(3);
        // The day count is checked only while the row has no error so far, including errors from
        // grunddaten.
        if (status_ == 0 && z_.Laufzeit_Tage <= 0) fehler(77);
        // Futures stop here. Only options also need a strike, a trade price and a call/put marker.
        if (ofDerZeile() != "O") return;
        if (z_.Basispreis == 0) fehler(11);
        if (z_.TradePrice == 0) fehler(12);
        if (z_.ProduktArt.trimmed().toUpper() != "C" && z_.ProduktArt.trimmed().toUpper() != "P")
            fehler(66);
    }

    // Steps on the dates of equities and bonds; the three tests of a trade
    // date are independent, so one date may be reported up to three times.
    void kasse() {
        if (z_.TradePrice == 0) fehler(12);
        std::optional<QDate> handelstag;
        if (Datumstext::istLeer(z_.Handelstag)) {
            fehler(29);
        } else if (!(handelstag = Eingabelogik::datumLesen(z_.Handelstag))) {
            fehler(17, 'S', z_.Handelstag);
        } else {
            if (*handelstag > e_.zustand().Berechnungsdatum) fehler(9);
            if (e_.istFeiertag(*handelstag)) fehler(9);
            if (e_.istWochenende(*handelstag)) fehler(9);
        }
        if (Datumstext::istLeer(z_.SettlementDays)) {
            fehler(28);
        } else if (const auto valuta = Eingabelogik::datumLesen(z_.SettlementDays); !valuta) {
            fehler(17, 'S', z_.SettlementDays);
        } else if ((handelstag && *valuta < *handelstag) || e_.istFeiertag(*valuta) ||
                   e_.istWochenende(*valuta)) {
            fehler(30);
        }
    }

    void laufzeitpreis() {
        // The product's maturities are built and the row's maturity is taken over before the
        // maturity price is read; a price of zero or less raises error 13.
        e_.maturitaetenAufbauen(*p_);
        e_.Laufzeit_Uebernehmen(zeile_, false);
        if (e_.laufzeitpreis(zeile_, *p_) <= 0) fehler(13);
    }

    void laufzeitGueltig() {
        e_.maturitaetenAufbauen(*p_);
        e_.Laufzeit_Uebernehmen(zeile_, false);
        if (!e_.laufzeitAuswahl().contains(z_.Laufzeit)) fehler(1, 'S', z_.Laufzeit);
    }

    // Marks the row without a row of its own: the pricing service has logged error 56.
    void volatilitaet() {
        // ImplVola_Berechnen returns true when the calculation failed. The new volatility is read
        // back from the table row.
        const bool misslungen = e_.ImplVola_Berechnen(zeile_, false);
        const double vola = e_.tabelle().zeile(zeile_).ImplVola;
        if (vola <= 0.01) status_ = -1;
        // Outside BERECHNUNG mode, a failed calculation that left exactly 25 also marks the row;
        // in BERECHNUNG mode only the 0.01 bound applies.
        if (modus_ != "BERECHNUNG" && vola == 25 && misslungen) status_ = -1;
    }

    Eingabelogik& e_;
    int zeile_;
    QString modus_;
    const Position& z_;
    const Produktsatz* p_;
    QString t_;
    int status_ = 0;
};

} // namespace

// Empty rows (no product code) are removed without a report. A row whose code
// names no product is kept and reported, so no position drops out of a
// calculation unnoticed.
bool Eingabelogik::Eingaben_Pruefen(const QString& modus) {
    // These guards live for the whole check: row-field changes skip the change dispatch, and log
    // rows belong to the "Pruefung" phase.
    const Zeilenupdate guard(zustand_.ZeilenUpdate);
    const Fehlerprotokoll::Phase phase(protokoll_, "Pruefung");
    const Modellgedaechtnis gedaechtnis;
    Produktliste_Filtern("*");
    Volatilitaeten_Vorausberechnen();
    int status = 0;
    Transaktion transaktion(db_);
    // Walking backwards lets loeschen(i) shift only rows that have already been visited.
    for (int i = tabelle_.anzahl() - 1; i >= 0; --i) {
        if (tabelle_.zeile(i).Produkte.trimmed().isEmpty()) {
            tabelle_.loeschen(i);
            continue;
        }
        const int zeilenstatus = Zeilenpruefung(*this, i, modus).pruefen();
        // Each checked row is written back, because the checks may have changed its maturity,
        // amount or volatility.
        tabelle_.buchen(i);
        // Because the loop runs backwards, the status kept last is that of the topmost failing
        // row.
        if (zeilenstatus != 0) status = zeilenstatus;
    }
    // All deletions and row writes are committed together.
    transaktion.bestaetigen();
    return status == 0;
}

bool Eingabelogik::Fehleranzahl_Melden() {
    return protokoll_.Fehleranzahl_Melden(dialoge_);
}

bool Eingabelogik::Eingaben_Ueberpruefen() {
    // On success message 72 is shown; on failure the error count is reported.
    Produktliste_Filtern("*");
    protokoll_.Fehlerprotokoll_Leeren();
    if (Eingaben_Pruefen("EINGABEN_UEBERPRUEFEN")) {
        dialoge_.Fehlermeldung_Zeigen(72);
        return true;
    }
    Fehleranzahl_Melden();
    return false;
}

bool Eingabelogik::Berechnung_Starten() {
    const Modellgedaechtnis gedaechtnis;
    protokoll_.Fehlerprotokoll_Leeren();
    // A successful calculation check shows no message.
    if (Eingaben_Pruefen("BERECHNUNG")) return true;
    Fehleranzahl_Melden();
    return false;
}

#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Stapellauf.h"
#include "pricing/Modellgedaechtnis.h"
#include "service/Rechenwerk.h"
#include "service/Standwaechter.h"
#include "service/Verwahrung.h"

#include <QString>
#include <chrono>
#include <string>

// A request to the margin service as it arrives, whatever carried it.
struct Dienstanfrage {
    std::string koerper;
    std::string inhaltsart; // the media type of the body, lower case, without parameters
    bool erklaeren = false; // explain=1: "Erklaerung" and "Gruppen" as margin --explain
    bool ersetzen = false;  // replace=1: a held portfolio of the name is replaced
    QString waehrung;       // currency=: the output currency (empty: EUR)
};

// The answer: an HTTP status and its JSON body. Every answer that is no success has "ok" false
// and "Grund", the reason.
struct Dienstantwort {
    int status = 200;
    Berichtsjson inhalt;
    using Texte = std::vector<std::pair<std::string, std::shared_ptr<const std::string>>>;
    // Members of the body written as JSON text already, after those of inhalt: a held answer
    // goes out as it was written, without being copied and written again.
    Texte anhang{};
    // Array members of inhalt whose first elements are written as JSON text already: the rows
    // a what-if keeps of its held portfolio.
    Texte voran{};
    // The body: inhalt with the rows of voran and the members of anhang, and a line end.
    std::string text() const;
};

struct Dienstoptionen {
    std::chrono::milliseconds frist{60000}; // of the work of one request
};

// The margin service without its transport: each answer is the one margin --json gives for the
// same positions, computed by the batch run's path on the stand of the reference data in use.
class Margindienst {
public:
    Margindienst(const Standwaechter& waechter, Rechenwerk& werk, Verwahrung& verwahrung,
                 Dienstoptionen optionen);

    // The reference data in use, the held portfolios, the version.
    Dienstantwort status() const;
    // A portfolio calculated: a JSON portfolio or a whole sheet.
    Dienstantwort margin(const Dienstanfrage& a) const;
    // A portfolio calculated and held under the name (201, or 200 when replaced).
    Dienstantwort halten(const QString& name, const Dienstanfrage& a);
    Dienstantwort holen(const QString& name) const;
    Dienstantwort liste() const;
    Dienstantwort loeschen(const QString& name);
    // A held portfolio with positions added, prices or the date changed, beside itself.
    Dienstantwort wasWaere(const QString& name, const Dienstanfrage& a) const;

    // An answer that is no success.
    static Dienstantwort fehler(int status, const std::string& grund);

private:
    template <class F> Dienstantwort beantworten(F&& antwort) const;
    // The batch run's path on a worker, within the time limit; `stand` hears the number of the
    // stand it ran on.
    Portfolioergebnis rechnen(const Portfolioquelle& q, const Stapeloptionen& o,
                              quint64* stand = nullptr) const;
    // The what-if o.wasWaere of the held portfolio beside its base. While the held answer is
    // the base (basisGilt, and on its stand), the base is not calculated again, and positions
    // added alone are read on their own against where its input ended.
    Portfolioergebnis wasWaereRechnen(const GehaltenesPortfolio& h, const Stapeloptionen& o,
                                      bool basisGilt) const;

    const Standwaechter& waechter_;
    Rechenwerk& werk_;
    Verwahrung& verwahrung_;
    Dienstoptionen optionen_;
    // The trees' valuations stay remembered from request to request: a what-if finds those of
    // the held positions, a portfolio asked again all of them. Their keys are the exact inputs,
    // so what a new stand of the reference data changes is valued anew.
    Modellgedaechtnis gedaechtnis_;
};

#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

class Datensatztabelle;

// A column of a settings grid: its field, title, display format and the editor it asks for.
struct Gitterspalte {
    QString feld{};
    QString format{};      // display format of a number ("#0.00000", ",#0.000", "#,#.")
    QStringList auswahl{}; // a pick list: its entries
    // A look-up list read from its table whenever an editor opens, so that it shows the rows
    // as they are now, whichever window changed them.
    std::function<QStringList()> nachschlagen{};
    bool nurAuswahl = false; // a look-up drop-down: only its entries can be chosen
    int zeilen = 8;          // visible rows of the list
    QString maske{};         // input mask
    bool gross = false;      // typed in upper case
    int laenge = 0;          // at most so many characters (0: no limit)
    QString titel{};

    QStringList eintraege() const { return nachschlagen ? nachschlagen() : auswahl; }
};

// The grid of a settings window over the rows of a reference table in memory. Editing a cell
// changes the row in memory (its edit starts); posting writes it.
class Datensatzmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Datensatzmodell(Datensatztabelle& tabelle, std::vector<Gitterspalte> spalten,
                    QObject* eltern = nullptr);

    const Gitterspalte& spalte(int i) const { return spalten_[size_t(i)]; }
    std::vector<Gitterspalte>& spalten() { return spalten_; }
    int spalteVon(const QString& feld) const;
    void schreibgeschuetzt(bool an) { schreibgeschuetzt_ = an; }

    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int abschnitt, Qt::Orientation o, int role) const override;

    // The rows changed underneath (load, post, cancel, delete, insert).
    void neuLaden();
    void titelGeaendert();

private:
    Datensatztabelle& t_;
    std::vector<Gitterspalte> spalten_;
    bool schreibgeschuetzt_ = true;
};

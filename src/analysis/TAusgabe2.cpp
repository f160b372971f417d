/*
 * Shows the details of one margin class: a chart image drawn by the details' graph into a
 * Diagrammflaeche, read-only figure fields, a legend of check boxes, and a tree explaining the
 * additional margin from the results window's last run. neuLaden builds only when the shared
 * program state says the class changed. DetailsAufbauen loads the details from the database and
 * fills the fields, the explanation, the legend and the image in that order, then sets aufgebaut_,
 * which gates redraws on resize and animation ticks. Ticking a legend box draws its curve anew in
 * timed steps through AnimationsTakt. Pointer moves fill the last two fields and move a line over
 * the unchanged image.
 */
#include "analysis/TAusgabe2.h"

#include "analysis/Klassenbild.h"
#include "margin/Erklaerung.h"
#include "margin/TAusgabe1.h"
#include "shell/Dialoge.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The value fields from top to bottom: the class's figures, then the pointer read-out.
const char* const kFelder[] = {"Label2", "Label3", "Label4",  "Label5",  "Label6",  "Label7",
                               "Label9", "Label8", "Label10", "Label11", "Label12", "Label13"};

// Two decimals in the user's locale; in an English locale 1234.5 gives "1,234.50".
QString betrag(double x) {
    return QLocale().toString(x, 'f', 2);
}

} // namespace

Diagrammflaeche::Diagrammflaeche(QWidget* eltern)
    : QWidget(eltern) {
    // Without tracking, mouse moves would be reported only while a button is held, and the
    // read-out would not follow a hovering pointer.
    setMouseTracking(true);
    setMinimumSize(300, 200);
    setObjectName("Diagramm");
}

void Diagrammflaeche::zeigerlinie(int x) {
    linie_ = x;
    update();
}

// The image is drawn unscaled at the top left, and the pointer line is drawn on top of it, so
// moving the pointer repaints without drawing the chart again. Where the widget has grown beyond
// the image, the white fill shows.
void Diagrammflaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, bild_);
    if (linie_ >= 0) {
        p.setPen(QColor(0, 128, 128));
        p.drawLine(linie_, 0, linie_, height());
    }
}

// Only signals; the window draws the image anew at the new size, and does so only once it is
// built.
void Diagrammflaeche::resizeEvent(QResizeEvent*) {
    emit groesseGeaendert();
}

void Diagrammflaeche::mouseMoveEvent(QMouseEvent* e) {
    emit zeigerBewegt(e->position().toPoint().x());
}

// Every widget is a child of the window. Beschriften runs before neuLaden while aufgebaut_ is
// still false, so at that point it only sets texts.
TAusgabe2::TAusgabe2(TMain& haupt)
    : haupt_(haupt)
    , klassenlabel_(new QLabel(this))
    , klasse_(new QLabel(this))
    , flaeche_(new Diagrammflaeche(this))
    , legende_(new QWidget(this))
    , legendeLayout_(new QVBoxLayout(legende_))
    , erklaerung_(new QTreeWidget(this))
    , drucken_(new QPushButton(this))
    , speichern_(new QPushButton(this))
    , schliessen_(new QPushButton(this))
    , zeitgeber_(new QTimer(this)) {
    klasse_->setObjectName("Klasse");
    auto* oben = new QHBoxLayout;
    oben->addWidget(klassenlabel_);
    oben->addWidget(klasse_);
    oben->addStretch();

    auto* werte = new QWidget(this);
    werte->setFixedWidth(256);
    auto* raster = new QGridLayout(werte);
    raster->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    // Each key gets a wrapping label and a read-only field in one grid row. labels_ and felder_
    // share the key, and Beschriften looks up each label's text under that same key.
    for (const char* schluessel : kFelder) {
        auto* l = new QLabel(werte);
        l->setWordWrap(true);
        labels_.insert(schluessel, l);
        auto* f = new QLineEdit("0", werte);
        f->setObjectName(schluessel);
        f->setReadOnly(true);
        f->setAlignment(Qt::AlignRight);
        f->setFixedWidth(96); // an amount with separators and three decimals fits
        felder_.insert(schluessel, f);
        raster->addWidget(l, r, 0);
        raster->addWidget(f, r++, 1);
    }
    // An extra stretching row under the last one keeps the rows packed at the top.
    raster->setRowStretch(r, 1);

    auto* rolle = new QScrollArea(this);
    rolle->setWidget(legende_);
    rolle->setWidgetResizable(true);
    // At least the legend's designed width, and as wide as the curves' names.
    rolle->setMinimumWidth(164);
    rolle->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The stretch goes in first. LegendeAufbauen inserts each box at its own index, ahead of the
    // stretch, so the boxes stay at the top in curve order.
    legendeLayout_->addStretch();

    erklaerung_->setColumnCount(2);
    erklaerung_->setObjectName("Erklaerung");
    erklaerung_->header()->setStretchLastSection(false);
    erklaerung_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Spaltenbreiten::anbringen(erklaerung_);
    erklaerung_->setMaximumHeight(180);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(werte);
    mitte->addWidget(flaeche_, 1);
    mitte->addWidget(rolle);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    for (QPushButton* k : {drucken_, speichern_, schliessen_}) unten->addWidget(k);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(mitte, 1);
    layout->addWidget(erklaerung_);
    layout->addLayout(unten);

    connect(flaeche_, &Diagrammflaeche::groesseGeaendert, this, [this] {
        if (aufgebaut_) Neuzeichnen();
    });
    connect(flaeche_, &Diagrammflaeche::zeigerBewegt, this, &TAusgabe2::ZeigerWerteAnzeigen);
    connect(drucken_, &QPushButton::clicked, this, &TAusgabe2::drucken);
    connect(speichern_, &QPushButton::clicked, this, &TAusgabe2::speichern);
    schliessen_->setDefault(true);
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    // The timer fires one second after start. With nothing to animate, AnimationsTakt leaves it
    // stopped, so later ticks come only after a legend click restarts it.
    connect(zeitgeber_, &QTimer::timeout, this, [this] {
        if (aufgebaut_) AnimationsTakt();
    });
    zeitgeber_->start(1000);
    resize(764 + 260, 521 + 180);
    Beschriften();
    neuLaden();
}

void TAusgabe2::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    setWindowTitle(l.text("Ausgabe2", "L0", "Ausgabe 2"));
    klassenlabel_->setText(l.text("Allgemein", "L_MarginKlasse", "Margin-Klasse") + ":");
    for (auto it = labels_.begin(); it != labels_.end(); ++it)
        it.value()->setText(l.text("Ausgabe2", it.key(), it.key()));
    drucken_->setText(l.text("Ausgabe2", "BitBtn1", "Drucken"));
    speichern_->setText(l.text("Ausgabe2", "BT_Speichern", "Als Bild/PDF speichern"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
    erklaerung_->setHeaderLabels({l.text("Ausgabe2", "L_Warum", "Warum diese Margin"),
                                  l.text("Ausgabe2", "L_Beitrag", "Beitrag")});
    // A built window loads its class again in the current language and currency. The legend is
    // rebuilt as well, because a click finds its curve by the box's text, and that text must match
    // the curve names as they now are.
    if (aufgebaut_) {
        details_.aufbauen(Datenbank::verbindung(), details_.klasse, Programm::instanz().sprache,
                          Programm::instanz().Ausgabewaehrung);
        erklaerungZeigen();
        LegendeAufbauen();
        Neuzeichnen();
    }
}

void TAusgabe2::neuLaden() {
    Programm& p = Programm::instanz();
    // The flag is set elsewhere when the results window chooses a class; without it, the window
    // keeps what it shows.
    if (!p.KlasseGewechselt) return;
    // Clearing aufgebaut_ first keeps resize and timer handlers away from the details while they
    // are emptied and rebuilt.
    aufgebaut_ = false;
    details_.graph.Kurven.Leeren();
    // Only the first nine keys in kFelder order are reset to "0"; the last three keep their text.
    for (int i = 0; i < 9; ++i) felder_[kFelder[i]]->setText("0");
    DetailsAufbauen();
}

// The chosen class from the tables of the last run; a database error ends the build and says
// why, the window then stays unbuilt until the next choice.
void TAusgabe2::DetailsAufbauen() {
    Programm& p = Programm::instanz();
    klasse_->setText(p.AusgewaehlteKlasse);
    // The flag is cleared before the load, so a load that fails is not tried again until the class
    // is chosen anew.
    p.KlasseGewechselt = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        details_.aufbauen(Datenbank::verbindung(), p.AusgewaehlteKlasse, p.sprache,
                          p.Ausgabewaehrung);
    } catch (const DatenbankFehler& f) {
        // The wait cursor is restored on both paths, before any dialog is shown.
        QApplication::restoreOverrideCursor();
        haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, f.text());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Each note from the load gets its own information dialog.
    for (const QString& h : details_.Hinweise)
        haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Information, h);
    kennzahlenZeigen();
    erklaerungZeigen();
    // Set before the legend and the image are made, so the resize and tick handlers work from here
    // on.
    aufgebaut_ = true;
    LegendeAufbauen();
    Neuzeichnen();
}

void TAusgabe2::kennzahlenZeigen() {
    // Each key returned must be one of kFelder, since the field is taken from felder_ without a
    // check.
    for (const Kennzahltext& k : Kennzahlentexte(details_)) felder_[k.schluessel]->setText(k.wert);
}

// The class's scenario, its positions' contributions and the steps to its margin, and its
// group's shares, from the last run of the results window.
void TAusgabe2::erklaerungZeigen() {
    erklaerung_->clear();
    auto* ergebnisse = dynamic_cast<TAusgabe1*>(haupt_.fenster("Ausgabe1"));
    const auto e = ergebnisse ? ergebnisse->letztesErgebnis() : nullptr;
    // With no results window or no last result, the tree is hidden and stays empty.
    erklaerung_->setVisible(e != nullptr);
    if (!e) return;
    const IniDatei l(Programm::instanz().labeldatei);
    const auto text = [&](const char* s, const char* standard) {
        return l.text("Ausgabe2", s, standard);
    };
    const auto zeile = [](QTreeWidgetItem* eltern, const QString& a, const QString& b) {
        auto* z = new QTreeWidgetItem(eltern, {a, b});
        z->setTextAlignment(1, Qt::AlignRight);
        return z;
    };
    for (const Margin::Klassenerklaerung& k : Margin::Erklaeren(*e)) {
        // Class names are compared without regard to case; explanations of other classes are
        // skipped.
        if (k.MK_neu.compare(details_.klasse, Qt::CaseInsensitive) != 0) continue;
        auto* szenario = new QTreeWidgetItem(
            erklaerung_, {text("L_Szenario", "Szenario") + ": " + k.Seite + " " + k.Vola + ", " +
                          text("L_Szenariopreis", "Szenariopreis") + " " + betrag(k.Kurs) + " (" +
                          betrag(k.Kursbewegung) + ")"});
        for (const auto& b : k.Beitraege) zeile(szenario, b.Bezeichnung, betrag(b.Beitrag));
        zeile(szenario, text("L_Szenariosumme", "Szenariosumme"), betrag(k.Szenariosumme));
        // A subtracted step shows with a leading minus sign on its name and a negated amount: a
        // step of 500 subtracted reads "− name" and -500.00.
        for (const auto& s : k.Schritte)
            zeile(szenario, s.abgezogen ? "− " + s.Name : s.Name,
                  betrag(s.abgezogen ? -s.Betrag : s.Betrag));
        zeile(szenario, text("L_AdditionalMargin", "Additional Margin"),
              betrag(k.AdditionalMargin));
        szenario->setExpanded(true);
    }
    // Only groups in which this class has a share are shown. A share of 0.253 reads "25.3 %".
    for (const Margin::Gruppenerklaerung& g : Margin::Gruppenanteile(*e)) {
        const bool hier = std::any_of(g.Anteile.begin(), g.Anteile.end(), [&](const auto& a) {
            return a.MK_neu.compare(details_.klasse, Qt::CaseInsensitive) == 0;
        });
        if (!hier) continue;
        auto* gruppe = new QTreeWidgetItem(
            erklaerung_, {text("L_Gruppe", "Anteile an der Margin-Gruppe") + " " + g.MarginGruppe,
                          betrag(g.Summe)});
        for (const auto& a : g.Anteile)
            zeile(gruppe, a.MK_neu + "  " + QLocale().toString(100 * a.Anteil, 'f', 1) + " %",
                  betrag(a.Betrag));
        gruppe->setExpanded(true);
    }
}

QList<QCheckBox*> TAusgabe2::legende() const {
    // Searches recursively, so it finds every check box anywhere under the legend widget.
    return legende_->findChildren<QCheckBox*>();
}

void TAusgabe2::LegendeAufbauen() {
    // Deleting a box also takes it out of the layout.
    for (QCheckBox* b : legende()) delete b;
    TKurven& k = details_.graph.Kurven;
    for (int i = 0; i < k.Anzahl(); ++i) {
        auto* box = new QCheckBox(k.Kurve(i)->Name, legende_);
        box->setObjectName("CB" + QString::number(i));
        box->setChecked(k.Kurve(i)->Sichtbar);
        // The box's text takes the colour of its curve, so the legend serves as the key to the
        // chart.
        QPalette farbe = box->palette();
        farbe.setColor(QPalette::WindowText, k.Kurve(i)->Farbe);
        box->setPalette(farbe);
        legendeLayout_->insertWidget(i, box);
        connect(box, &QCheckBox::clicked, this, [this, box] { KurvenSchalterGeklickt(box); });
    }
}

void TAusgabe2::Neuzeichnen() {
    // Re-entry guard: a call made while a drawing is under way returns at once.
    if (zeichnet_) return;
    zeichnet_ = true;
    QImage& bild = flaeche_->bild();
    // A new image at the widget's current size replaces the old one, then is filled white.
    bild = QImage(flaeche_->size(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        details_.graph.Zeichnen(p, bild.width(), bild.height());
    }
    // Drops the pointer line, whose values belong to the old image. Its update() call is also what
    // repaints the new image.
    flaeche_->zeigerlinie(-1);
    zeichnet_ = false;
}

void TAusgabe2::KurvenSchalterGeklickt(QCheckBox* box) {
    // Looks the curve up by the box's text; with no curve of that name, nothing changes.
    TKurve* kurve = details_.graph.Kurven.Suchen(box->text());
    if (!kurve) return;
    kurve->Sichtbar = box->isChecked();
    kurve->Gezeichnet = 1;
    // With the "Visible" filter, the limits are worked out over the visible curves, so the whole
    // chart is redrawn at the new scale before the animation runs.
    if (details_.graph.Kurven.Filter == "Visible") {
        details_.graph.Kurven.GrenzenBerechnen();
        Neuzeichnen();
    }
    if (kurve->Anzahl() > 0 && kurve->Sichtbar) {
        // About 800 ms spread over the curve's points, never below 2 ms: 200 points give 4 ms, and
        // 1000 points give 0, raised to 2. The interval is only ever lowered while an animation is
        // pending.
        const int takt = std::max(2, 800 / kurve->Anzahl());
        if (takt < zeitgeber_->interval()) zeitgeber_->setInterval(takt);
        zeitgeber_->start();
    } else {
        // A hidden or empty curve has nothing to animate, so the image is drawn whole.
        Neuzeichnen();
    }
}

void TAusgabe2::AnimationsTakt() {
    // Stopped first, so no tick fires while this step paints.
    zeitgeber_->stop();
    const int takt = zeitgeber_->interval();
    // Shorter ticks draw more per tick: below 2 ms gives 6, 2–3 ms gives 3, 4–9 ms gives 2, and
    // otherwise 1. After a click the interval is at least 2, so 4 ms draws 2 per tick.
    const int schritt = takt < 2 ? 6 : takt < 4 ? 3 : takt < 10 ? 2 : 1;
    bool weiter = false;
    {
        // Paints into the kept image itself, so each step adds to what earlier steps drew.
        QPainter p(&flaeche_->bild());
        weiter = details_.graph.AnimationsSchritt(p, schritt);
    }
    flaeche_->update();
    if (weiter) {
        zeitgeber_->start();
    } else {
        // Back to one second, so the next click's interval is compared against a fresh value.
        zeitgeber_->setInterval(1000);
    }
}

void TAusgabe2::ZeigerWerteAnzeigen(int x) {
    const auto i = Klassendetails::Zeigerindex(x, flaeche_->bild().width(), details_.Punktzahl);
    // When x maps to no point, the fields and the line stay as they were.
    if (!i) return;
    const Klassendetails::Zeigereintrag& z = details_.Zeigertabelle[size_t(*i)];
    // Only the last two fields, the pointer read-out, change, at three decimals.
    felder_["Label12"]->setText(QLocale().toString(z.wert, 'f', 3));
    felder_["Label13"]->setText(QLocale().toString(z.preis, 'f', 3));
    flaeche_->zeigerlinie(x);
}

void TAusgabe2::speichern() {
    const QString datei = haupt_.dialoge().Datei_Waehlen(true, "PNG (*.png);;PDF (*.pdf)");
    if (datei.isEmpty()) return;
    const QString ziel =
        datei.endsWith(".pdf", Qt::CaseInsensitive) || datei.endsWith(".png", Qt::CaseInsensitive)
            ? datei
            : datei + ".png";
    QString grund;
    const bool geschrieben = KlassenbildSchreiben(details_, ziel, &grund);
    Neuzeichnen(); // the page laid the chart out for its own size
    if (!geschrieben) haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, grund);
}

void TAusgabe2::drucken() {
    QPrinter drucker;
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Prints the window as it looks on screen, scaled to the page with its aspect kept: a 1000 by
    // 700 grab on a 5000 by 7000 viewport becomes 5000 by 3500.
    const QPixmap bild = grab();
    QPainter p(&drucker);
    const QRect seite = p.viewport();
    const QSize groesse = bild.size().scaled(seite.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(seite.topLeft(), groesse), bild);
}

void TAusgabe2::closeEvent(QCloseEvent* ereignis) {
    // Stops any animation, and tells the results window to drop its class choice.
    zeitgeber_->stop();
    if (auto* ergebnisse = dynamic_cast<TAusgabe1*>(haupt_.fenster("Ausgabe1")))
        ergebnisse->klassenwahlAufheben();
    ereignis->accept();
}

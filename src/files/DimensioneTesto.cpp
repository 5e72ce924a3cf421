#include "files/DimensioneTesto.h"

#include "dates/TroncaNome.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

namespace stirpo {

namespace {

// The size typed by the user: a whole number from 30 to 255; 0 when the user gives up.
int ChiediDimensione(const QString& percorso) {
    for (;;) {
        InputRequest r;
        r.prompt = VocStr(670) + QLatin1Char(' ') + percorso;
        QString risposta;
        if (!presenter().input(r, &risposta) || risposta.isEmpty()) return 0;
        bool numero = false;
        const int n = risposta.trimmed().toInt(&numero);
        if (numero && n >= 30 && n <= 255) return n;
    }
}

// Fits every name to LunghezzaTesto, which already holds the new size.
void AccorciaNomi(jet::Database& db) {
    // Only Nome changes while the rows are read in rowid order.
    auto lettura = db.Prepare(QStringLiteral("SELECT rowid, Nome FROM Individuo WHERE Nome IS NOT NULL"));
    auto scrittura = db.Prepare(QStringLiteral("UPDATE Individuo SET Nome = ? WHERE rowid = ?"));
    while (lettura->step()) {
        const QString nome = lettura->value(1).toString();
        const QString adattato = TroncaNome(nome.trimmed());
        if (adattato != nome) scrittura->exec({adattato, lettura->value(0)});
    }
}

// Both columns to the new size, names fitted first when some value is longer.
void CambiaColonne(jet::Database& db, int nuova, int piuLungo) {
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(%1);").arg(nuova));
        if (nuova < piuLungo) AccorciaNomi(db);
        db.Execute(QStringLiteral("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(%1);").arg(nuova));
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

}  // namespace

Allargamento AllargaTesto(jet::Database& Db, const QString& Tabella, const QString& Colonna, int Lunghezza) {
    Allargamento a;
    a.prima = a.dopo = Db.FieldSize(Tabella, Colonna);
    const int voluta = qMin(Lunghezza, LunghezzaTestoMassima);
    if (voluta <= a.prima) return a;
    Db.SetFieldSize(Tabella, Colonna, voluta);
    a.dopo = voluta;
    return a;
}

quint8 LunghezzeMassime(jet::Database& Db, quint8 Quale) {
    if (Quale > 2) return 0;
    int piuLungo = 0;
    if (Quale != 1) piuLungo = Db.Scalar(QStringLiteral("Select MAX(Len(TagTesto)) FROM Dati;")).toInt();
    if (Quale != 0) piuLungo = qMax(piuLungo, Db.Scalar(QStringLiteral("Select MAX(Len(Nome)) FROM Individuo;")).toInt());
    return quint8(piuLungo);
}

void CambiaDimensioneTesto(const QString& Percorso, quint8 Dimensione) {
    if (!ApriData(Percorso)) return;
    const int nuova = Dimensione != 0 ? Dimensione : ChiediDimensione(Percorso);
    if (nuova == 0) return;
    const int vecchiaLunghezza = LunghezzaTesto;
    try {
        jet::Database& db = *DbArchivio;
        const int attuale = db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
        if (attuale == nuova) return;
        const int piuLungo = LunghezzeMassime(db, 2);
        Chiedi({.testo = 671, .icona = 3, .pulsanti = {6, 7},
                .parametri = {Percorso, QString::number(piuLungo), QString::number(attuale), QString::number(nuova)}});
        if (RispostaMessaggio != 6) return;

        LunghezzaTesto = nuova;  // TroncaNome fits names to it
        CambiaColonne(db, nuova, piuLungo);
    } catch (const std::exception& e) {
        LunghezzaTesto = vecchiaLunghezza;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("CambiaDimensioneTesto"), 0);
        Chiedi({.testo = 682, .icona = 5, .parametri = {Percorso}});
        return;
    }
    presenter().statusPanel(4, QString::number(nuova));
    Chiedi({.testo = 681, .icona = 4, .parametri = {Percorso, QString::number(nuova)}});
    DbArchivio->Close();
}

}  // namespace stirpo

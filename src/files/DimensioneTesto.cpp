#include "files/DimensioneTesto.h"

#include "dates/TroncaNome.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <QFileInfo>

#include <functional>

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

constexpr int kDatiTroppoLunghi = 20210;  // tag values the new size would cut: nothing changed
constexpr int kConfermaConNomi = 20211;   // message 671 with the names that would be shortened
constexpr int kAltriAncora = 20212;       // "... and ^1^ more"
constexpr int kRigheElenco = 6;           // lines of a list in a message
constexpr int kLarghezzaValore = 40;      // characters of a value shown in a list
const QString kCrLf = QStringLiteral("\r\n");

// A value as a list shows it: its beginning when it is long.
QString corto(const QString& valore) {
    return valore.size() > kLarghezzaValore ? valore.left(kLarghezzaValore) + QChar(0x2026) : valore;
}

// What a change to a smaller size would cut, found before anything is asked or cut: the
// tag values longer than it (the column refuses them, so they stop the change) and the
// names longer than it (fitted by TroncaNome).
struct Tagli {
    QStringList dati;        // the first ones: "ID TAG (length): value"
    qint64 quantiDati = 0;
    QStringList nomi;        // the first ones: "ID: name -> fitted name"
    qint64 quantiNomi = 0;
};

Tagli tagliDi(jet::Database& db, int nuova) {
    Tagli t;
    auto dati = db.Prepare(QStringLiteral("SELECT TagIndiId, TagTipo, TagTesto, Len(TagTesto) FROM Dati "
                                          "WHERE Len(TagTesto) > ? ORDER BY Len(TagTesto) DESC, TagIndiId, TagKey"));
    dati->bindInt(0, nuova);
    while (dati->step()) {
        if (t.quantiDati++ >= kRigheElenco) continue;
        t.dati << dati->text(0) + QLatin1Char(' ') + dati->text(1) + QStringLiteral(" (") + QString::number(dati->integer(3)) +
                      QStringLiteral("): ") + corto(dati->text(2));
    }
    auto nomi = db.Prepare(QStringLiteral("SELECT IndiId, Nome FROM Individuo WHERE Len(Nome) > ? ORDER BY IndiId"));
    nomi->bindInt(0, nuova);
    while (nomi->step()) {
        if (t.quantiNomi++ >= kRigheElenco) continue;
        const QString nome = nomi->text(1);
        t.nomi << nomi->text(0) + QStringLiteral(": ") + corto(nome) + QStringLiteral(" \u2192 ") +
                      corto(TroncaNome(nome.trimmed(), nuova));
    }
    return t;
}

// A list of a message: its first lines, then how many more there are.
QString elenco(const QStringList& righe, qint64 quante) {
    QString t = righe.join(kCrLf);
    if (quante > righe.size())
        t += kCrLf + VocStr(kAltriAncora).replace(QStringLiteral("^1^"), QString::number(quante - righe.size()));
    return t;
}

// Fits the names longer than the new size to it; the shorter ones stay as they are.
void AccorciaNomi(jet::Database& db, int nuova) {
    // Only Nome changes while the rows are read in rowid order.
    auto lettura = db.Prepare(QStringLiteral("SELECT rowid, Nome FROM Individuo WHERE Len(Nome) > ?"));
    lettura->bindInt(0, nuova);
    auto scrittura = db.Prepare(QStringLiteral("UPDATE Individuo SET Nome = ? WHERE rowid = ?"));
    while (lettura->step()) scrittura->exec({TroncaNome(lettura->value(1).toString().trimmed(), nuova), lettura->value(0)});
}

// Both columns to the new size, names fitted first when some value is longer.
void CambiaColonne(jet::Database& db, int nuova, int piuLungo) {
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(%1);").arg(nuova));
        if (nuova < piuLungo) AccorciaNomi(db, nuova);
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

bool CambiaDimensioneTesto(const QString& Percorso, quint8 Dimensione) {
    if (!ApriData(Percorso)) return false;
    const int nuova = Dimensione != 0 ? Dimensione : ChiediDimensione(Percorso);
    if (nuova == 0) return false;
    const int vecchiaLunghezza = LunghezzaTesto;
    try {
        jet::Database& db = *DbArchivio;
        const int attuale = db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
        if (attuale == nuova) return true;
        const int piuLungo = LunghezzeMassime(db, 2);
        const Tagli tagli = nuova < piuLungo ? tagliDi(db, nuova) : Tagli{};
        // Tag values are never cut: they stop the change, and the user is told which.
        if (tagli.quantiDati > 0) {
            Chiedi({.testo = kDatiTroppoLunghi, .icona = 2,
                    .parametri = {Percorso, QString::number(tagli.quantiDati), QString::number(nuova),
                                  elenco(tagli.dati, tagli.quantiDati),
                                  QString::number(LunghezzeMassime(db, 0))}});
            return false;
        }
        // The names that would be shortened are in the question; "no" is its default.
        const QStringList parametri{Percorso, QString::number(piuLungo), QString::number(attuale), QString::number(nuova),
                                    QString::number(tagli.quantiNomi), elenco(tagli.nomi, tagli.quantiNomi)};
        if (Chiedi({.testo = tagli.quantiNomi > 0 ? kConfermaConNomi : 671, .icona = 3, .pulsanti = {6, 7},
                    .parametri = parametri, .predefinito = 1}) != 6)
            return false;

        LunghezzaTesto = nuova;  // TroncaNome fits names to it
        CambiaColonne(db, nuova, piuLungo);
    } catch (const std::exception& e) {
        LunghezzaTesto = vecchiaLunghezza;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("CambiaDimensioneTesto"), 0);
        Chiedi({.testo = 682, .icona = 5, .parametri = {Percorso}});
        return false;
    }
    presenter().statusPanel(4, QString::number(nuova));
    Chiedi({.testo = 681, .icona = 4, .parametri = {Percorso, QString::number(nuova)}});
    DbArchivio->Close();
    return true;
}

namespace {

// What Leggi reads from the archive at Percorso: the open archive when it is that one,
// else the file opened for reading; 0 when it cannot be read.
int LeggiArchivio(const QString& Percorso, const std::function<int(jet::Database&)>& Leggi) {
    if (Percorso.isEmpty()) return 0;
    try {
        if (DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), Percorso)) return Leggi(*DbArchivio);
        if (!QFileInfo(Percorso).isFile()) return 0;
        jet::DatabasePtr db = WsArchivio.OpenDatabase(Percorso, false, true, PasswordArchivio());
        const int n = Leggi(*db);
        db->Close();
        return n;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

int DimensioneTestoArchivio(const QString& Percorso) {
    return LeggiArchivio(Percorso, [](jet::Database& db) { return db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto")); });
}

int DatoPiuLungoArchivio(const QString& Percorso) {
    return LeggiArchivio(Percorso, [](jet::Database& db) { return int(LunghezzeMassime(db, 0)); });
}

}  // namespace stirpo

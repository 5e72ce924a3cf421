#include "store/AggiornaArchivio.h"

#include "platform/presenter/Presenter.h"
#include "platform/shell/OperazioniShell.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/RinumeraOrdini.h"

#include <QFileInfo>

namespace stirpo {

namespace {

jet::DatabasePtr ApriEsclusivo(const QString& percorso) {
    return WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
}

bool EsisteTabella(jet::Database& db, const QString& tabella) {
    try {
        db.GetTableDef(tabella);
        return true;
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::UnknownObject) return false;
        throw;
    }
}

QString Nome(const QString& identificatore) { return QLatin1Char('"') + identificatore + QLatin1Char('"'); }

// The module's table, with its columns, sizes, indexes and rows, replaces the
// archive's. The rows travel through the module's own read-only connection: the module
// file is never attached to an archive, so no statement can reach it.
void CopiaDalModulo(jet::Database& db, jet::Database& modulo, const QString& tabella) {
    if (EsisteTabella(db, tabella)) db.Execute(QStringLiteral("DROP TABLE %1").arg(tabella));
    const jet::TableDef def = modulo.GetTableDef(tabella);
    db.CreateTable(def);
    auto indici = modulo.Prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
    indici->bind(0, tabella);
    while (indici->step()) db.Execute(indici->value(0).toString());
    QStringList colonne, segni;
    for (const jet::FieldDef& f : def.Fields) {
        colonne << Nome(f.Name);
        segni << QStringLiteral("?");
    }
    auto lettura = modulo.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(colonne.join(QStringLiteral(", ")), Nome(tabella)));
    auto scrittura = db.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(Nome(tabella), colonne.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))));
    QVariantList riga;
    while (lettura->step()) {
        riga.clear();
        for (int i = 0; i < colonne.size(); ++i) riga << lettura->value(i);
        scrittura->exec(riga);
    }
}

// Indexes of earlier builds that the module replaces. IdxIndividuoNome was built with the
// program's own instr, which counted UTF-16 units against the characters of SQLite's
// substr: for a name with a character outside the Basic Multilingual Plane before "/" its
// key took part of the surname, which SQLite's own integrity check reports as corruption.
// IdxIndividuoNomeDato, on SQLite's instr, holds the given names.
const char* const kIndiciSostituiti[] = {"IdxIndividuoNome"};

// The module's indexes the archive lacks (later revisions added them: the values
// catalogue reads a tag's values through one, the lists read their first screen through
// another), made on the archive's tables, after the indexes they replace are dropped. An
// index the archive cannot take now is left out: every reading works without it, only
// slower.
void IndiciDalModulo(jet::Database& db, jet::Database& modulo) {
    try {
        QStringList presenti;
        {
            auto archivio = db.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
            while (archivio->step()) presenti << archivio->text(0).toLower();
        }
        QStringList sostituiti;
        for (const char* sostituito : kIndiciSostituiti) {
            const QString nome = QString::fromLatin1(sostituito);
            sostituiti << nome.toLower();
            if (presenti.removeOne(nome.toLower())) db.Execute(QStringLiteral("DROP INDEX %1").arg(Nome(nome)));
        }
        auto indici = modulo.Prepare(QStringLiteral(
            "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
        while (indici->step()) {
            // A module file of an earlier build may still hold a replaced index.
            const QString nome = indici->text(0).toLower();
            if (presenti.contains(nome) || sostituiti.contains(nome)) continue;
            try {
                if (EsisteTabella(db, indici->text(1))) db.Execute(indici->text(2));
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
}

// Steps A to D: a fresh tag dictionary and language table, and the group counter that
// archives before revision 881 lack.
void AggiornaTabelle(const QString& percorso, int revisione, int colonnePrincipale, jet::Database& modulo) {
    DbArchivio = ApriEsclusivo(percorso);
    jet::Database& db = *DbArchivio;
    db.BeginTrans();
    try {
        if (revisione < 1169) CopiaDalModulo(db, modulo, QStringLiteral("Tags"));
        CopiaDalModulo(db, modulo, QStringLiteral("Lingue"));
        if (revisione <= 880 && colonnePrincipale == 13) {
            db.Execute(QStringLiteral("ALTER TABLE Principale ADD COLUMN NumGruppi Byte NOT NULL;"));
            db.Execute(QStringLiteral("UPDATE Principale SET NumGruppi = 0;"));
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

// Copies the rows of a table of the attached "vecchio" into the same table of db, by
// column name: old archives may lack a column the module now has. espressioni gives
// the source expression of a column where it is not the column itself.
void CopiaPerNome(jet::Database& db, const QString& tabella, const QHash<QString, QString>& espressioni = {}) {
    QStringList vecchie;
    {
        auto info = db.Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'vecchio')"));
        info->bind(0, tabella);
        while (info->step()) vecchie << info->value(0).toString().toLower();
    }
    QStringList colonne, sorgenti;
    for (const jet::FieldDef& f : db.GetTableDef(tabella).Fields) {
        if (!vecchie.contains(f.Name.toLower())) continue;
        colonne << Nome(f.Name);
        sorgenti << espressioni.value(f.Name, Nome(f.Name));
    }
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM vecchio.%1").arg(Nome(tabella), colonne.join(QStringLiteral(", ")),
                                                                                  sorgenti.join(QStringLiteral(", "))));
}

// Step E: a fresh archive from the module file, filled from the backup, replaces the
// archive only once it is complete, so a failure on the way never loses the archive.
void Ricostruisci(const QString& percorso, const QString& copia, int revisione, int dimensione) {
    const QString nuovo = percorso + QStringLiteral(".nuovo~");
    try {
        QFile::remove(nuovo);
        QString errore;
        if (!shell::CopyFileSafely(PercorsoModulo(), nuovo, &errore))
            throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(nuovo, errore));
        {
            auto db = ApriEsclusivo(nuovo);
            db->Execute(QStringLiteral("DELETE FROM Principale"));
            for (const char* colonna : {"Dati.TagTesto", "Individuo.Nome"}) {
                const QStringList parti = QString::fromLatin1(colonna).split(QLatin1Char('.'));
                if (db->FieldSize(parti[0], parti[1]) != dimensione)
                    db->Execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TEXT(%3);").arg(parti[0], parti[1]).arg(dimensione));
            }
            db->Attach(copia, QStringLiteral("vecchio"), PasswordArchivio());
            db->BeginTrans();
            // Empty texts become Null.
            CopiaPerNome(*db, QStringLiteral("Dati"), {{QStringLiteral("TagTesto"), QStringLiteral("NULLIF(\"TagTesto\", '')")}});
            for (const char* tabella : {"Individuo", "Principale", "RelConiugi", "RelFigli"})
                CopiaPerNome(*db, QString::fromLatin1(tabella));
            db->Execute(QStringLiteral("UPDATE Principale SET NumGruppi = 0 WHERE NumGruppi IS NULL"));
            db->CommitTrans();
            db->Detach(QStringLiteral("vecchio"));
            db->Close();
        }
        ChiudiDatabase(percorso);
        QString errore2;
        if (!shell::MoveFile(nuovo, percorso, &errore2))
            throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(percorso, errore2));
    } catch (...) {
        ChiudiDatabase(nuovo);
        QFile::remove(nuovo);
        throw;
    }
    DbArchivio = ApriEsclusivo(percorso);
    if (revisione < 675) {
        // Linked events of old archives ("E" and a number) are _HIST rows now.
        DbArchivio->Execute(QStringLiteral("UPDATE Dati Set TagTipo = '_HIST' WHERE TagTipo = 'EVEN' AND LEN(Dati.TagTesto) > 1 "
                                           "AND LEFT(Dati.TagTesto, 1) = 'E' AND IsNumeric(Mid(Dati.TagTesto, 2));"));
        DbArchivio->Execute(QStringLiteral("UPDATE Dati Set TagTipo = '_SREP' WHERE TagTipo = '_SREPO';"));
    }
    for (const char* quale : {"Figli", "Genitori", "Coniugi"}) RinumeraOrdini(QString::fromLatin1(quale));
}

// The program's module, read only and shared: the language texts keep reading the same
// file. A module of another version is told, closed, and false.
bool apriModulo(jet::DatabasePtr& modulo) {
    modulo = WsArchivio.OpenDatabase(PercorsoModulo(), false, true, PasswordArchivio());
    if (modulo->Scalar(QStringLiteral("SELECT Versione FROM Principale")).toString() !=
        QStringLiteral("%1.%2").arg(VersioneMaggiore).arg(VersioneMinore)) {
        Avviso(205, 2);
        presenter().progressEnd();
        modulo->Close();
        return false;
    }
    return true;
}

// The copy of the archive (name.Old beside it) made before an upgrade; false, told, when
// it cannot be made.
bool copiaDiSicurezza(const QString& percorso, QString& copia) {
    ChiudiDatabase(percorso);
    copia = percorso.left(percorso.size() - 4) + QStringLiteral(".Old");
    const EsitoOperazioneFile esito = OperazioneFile(QStringLiteral("Copia"), percorso, copia, true, true);
    if (esito.Esito != 0) {
        Avviso(24, 5);
        return false;
    }
    // A backup that found its name taken lives under the name it was given.
    if (!esito.NuovoNome.isEmpty()) copia = esito.NuovoNome;
    return true;
}

// The upgrade proper: the tables brought to this version (rebuilt from the copy for an
// old archive), the module's indexes, the version written; the copy then moves to the
// Old folder, copia following it, and the user is told where it is.
void portaAllaVersione(const QString& percorso, QString& copia, int revisione, int colonne, int dimensione,
                       jet::Database& modulo) {
    if (revisione >= 723) AggiornaTabelle(percorso, revisione, colonne, modulo);
    else Ricostruisci(percorso, copia, revisione, dimensione);
    IndiciDalModulo(*DbArchivio, modulo);
    modulo.Close();

    DbArchivio->Execute(QStringLiteral("UPDATE Principale SET Versione = ?"), {VersioneProgramma()});
    DbArchivio->Close();
    QString finale = CartellaDati + QStringLiteral("/Old/") + NomeFileDaPercorso(copia);
    RinominaInOld(copia, finale);
    copia = finale;
    DbArchivio = ApriEsclusivo(percorso);
    Avviso(23, 4, finale);
}

}  // namespace

int RevisioneDaVersione(const QString& versione) {
    QString dopo = versione.mid(versione.indexOf(QLatin1Char('.')) + 1);
    dopo = dopo.mid(dopo.indexOf(QLatin1Char('.')) + 1).trimmed();
    int n = 0;
    for (QChar c : dopo) {
        if (!c.isDigit() || n > 100000000) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

bool AggiornaArchivio(const QString& percorso) {
    QString copia;  // the backup, once made
    bool iniziato = false;
    jet::DatabasePtr modulo;
    try {
        if (!QFileInfo::exists(PercorsoModulo())) {
            Avviso(204, 2);
            presenter().progressEnd();
            return false;
        }
        SpostaInOld();
        jet::Database& db = *DbArchivio;
        const int colonne = int(db.GetTableDef(QStringLiteral("Principale")).Fields.size());
        const int dimensione = db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
        const int revisione = RevisioneDaVersione(db.Scalar(QStringLiteral("SELECT Versione FROM Principale")).toString());

        if (!apriModulo(modulo)) return false;

        if (VersioneRevisione > revisione) {
            if (!ChiediSiNo(31, percorso)) {
                presenter().progressEnd();
                Avviso(202, 2, percorso);
                modulo->Close();
                return false;
            }
            if (!copiaDiSicurezza(percorso, copia)) {
                modulo->Close();
                return false;
            }
            iniziato = true;
            portaAllaVersione(percorso, copia, revisione, colonne, dimensione, *modulo);
            presenter().progressEnd();
            return true;
        }
        IndiciDalModulo(*DbArchivio, *modulo);
        modulo->Close();
        const bool leggibile = VersioneRevisione >= revisione;
        if (!leggibile) Avviso(209, 2, percorso);
        presenter().progressEnd();
        return leggibile;
    } catch (const std::exception&) {
        if (modulo) modulo->Close();
        presenter().progressEnd();
        if (iniziato) {
            // The archive goes back to what it was before the upgrade began.
            ChiudiDatabase(percorso);
            ChiudiDatabase(copia);
            OperazioneFile(QStringLiteral("Copia"), copia, percorso, true, false);
        }
        Avviso(24, 5);
        return false;
    }
}

}  // namespace stirpo

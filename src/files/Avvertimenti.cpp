#include "files/Avvertimenti.h"

#include "files/ImpostazioniOggetti.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Monitor.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

constexpr int kNessunRecordCitato = 12871;  // none of the records of a same-name group is cited

// A stored path in this system's form: "\" separates like "/".
QString percorsoLocale(const QString& percorso) {
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// A folder setting without its final "/" (a setting may be written with or without).
QString senzaBarra(QString cartella) {
    while (cartella.size() > 1 && cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
    return cartella;
}

// An ordinary file that is there; a hidden one (name beginning with ".") counts as missing.
bool fileOrdinario(const QFileInfo& f) {
    return f.exists() && f.isFile() && !f.fileName().startsWith(QLatin1Char('.'));
}

struct RigaFile {
    qint64 rowid = 0;
    QString id;          // the record holding the FILE row
    QString genitore;    // its TagProp
    QString tagGenitore; // the tag of the row above it ("" for a FILE row at its record's top)
    QVariant percorso;   // TagNota, Null when none
};

struct Puntatore {
    qint64 rowid = 0;
    QString id;          // the record that points
    QString tipo;        // its row's tag
    QString bersaglio;   // the record pointed to
};

// A FILE row named as the report names it: its record, and the tag of the row that
// holds it when it sits inside the record (an object embedded in a person or a family).
QString nomeRigaFile(const RigaFile& f) {
    return f.tagGenitore.isEmpty() ? f.id : f.id + QLatin1Char(' ') + f.tagGenitore;
}

class Avvisi {
public:
    explicit Avvisi(jet::Database& db) : db_(db) {}

    QString componi(bool monitor) {
        if (monitor) MonitorMostra(VocStr(105), QStringLiteral("Avvertimenti"), VocStr(389), QString());
        presenter().yield();
        nonCitati();
        cartella_ = CartellaOggettiArchivio(db_.Name());
        leggiFile();
        fileOggetti();
        fileDoppi();
        stessoNome();
        fileNonCitati();
        return testo_;
    }

private:
    void nonCitati() {
        struct Tipo {
            QChar lettera;
            const char* tag;
            int fine;
            bool ordinati;
        };
        static const Tipo tipi[] = {{u'G', "NAME", 819, false}, {u'R', "NAME", 783, false}, {u'S', "TITL", 782, false},
                                    {u'N', "NOTE", 785, false}, {u'O', "TITL", 784, true},  {u'E', "TYPE", 826, true}};
        for (const Tipo& t : tipi) {
            const bool nota = t.lettera == u'N';
            const QString sql =
                QStringLiteral("SELECT %1 a.TagIndiId, %2 FROM Dati a WHERE upper(jet_left(a.TagIndiId, 1)) = ? "
                               "AND a.TagTipo = ? AND NOT EXISTS (SELECT 1 FROM Dati b WHERE b.TagTesto = a.TagIndiId) %3")
                    .arg(nota ? QString() : QStringLiteral("DISTINCT"),
                         nota ? QStringLiteral("jet_left(cstr(a.TagNota), 100)") : QStringLiteral("a.TagTesto"),
                         t.ordinati ? QStringLiteral("ORDER BY a.TagTesto") : QString());
            auto st = db_.Prepare(sql);
            st->bindAll({QString(t.lettera), QString::fromLatin1(t.tag)});
            bool righe = false;
            while (st->step()) {
                if (!righe) testo_ += kCrLf;
                righe = true;
                testo_ += st->text(0) + QLatin1Char(' ') + st->text(1) + VocStr(t.fine) + kCrLf;
            }
            if (righe && t.lettera == u'E') testo_ += kCrLf;
        }
    }

    // Every FILE row and every row that points to a record holding one, each read once.
    void leggiFile() {
        auto st = db_.Prepare(QStringLiteral(
            "SELECT f.rowid, f.TagIndiId, f.TagProp, f.TagNota, (SELECT g.TagTipo FROM Dati g WHERE g.TagIndiId = f.TagIndiId "
            "AND g.TagKey = f.TagProp AND f.TagProp NOT GLOB '*[^0-9]*') FROM Dati f WHERE f.TagTipo = 'FILE' ORDER BY f.rowid"));
        while (st->step())
            file_ << RigaFile{st->integer(0), st->text(1), st->text(2), st->isNull(4) ? QString() : st->text(4),
                              st->isNull(3) ? QVariant() : st->value(3)};
        if (file_.isEmpty()) return;
        auto p = db_.Prepare(QStringLiteral(
            "SELECT p.rowid, p.TagIndiId, p.TagTipo, p.TagTesto FROM Dati p WHERE p.TagTesto IN "
            "(SELECT TagIndiId FROM Dati WHERE TagTipo = 'FILE') ORDER BY p.rowid"));
        while (p->step()) puntatori_[p->text(3)] << Puntatore{p->integer(0), p->text(1), p->text(2), p->text(3)};
    }

    // Missing files, their total size, and files outside the object folder (the
    // header's own files left out).
    void fileOggetti() {
        QVector<const RigaFile*> righe;
        for (const RigaFile& f : file_)
            if (f.id.compare(QLatin1String("H1"), Qt::CaseInsensitive) != 0) righe << &f;
        if (righe.isEmpty()) return;
        qint64 totale = 0;
        for (const RigaFile* f : righe) {
            const QString p = f->percorso.toString();
            const QFileInfo info(percorsoLocale(p));
            if (f->percorso.isNull() || p.isEmpty() || !fileOrdinario(info))
                testo_ += f->id + QLatin1Char(' ') + VocStr(779) + QLatin1Char(' ') + p + kCrLf;
            else
                totale += info.size();
        }
        testo_ += kCrLf;
        for (const RigaFile* f : righe) {
            const QString p = f->percorso.toString();
            if (TogliBarraFinale(percorsoLocale(p)).compare(cartella_, Qt::CaseInsensitive) != 0)
                testo_ += f->id + QLatin1Char(' ') + p + VocStr(780) + kCrLf;
        }
        rigaDimensione(totale);
    }

    void rigaDimensione(qint64 totale) {
        if (totale != 0) testo_ += kCrLf + VocStr(781) + QLatin1Char(' ') + TestoMibyte(totale) + kCrLf + kCrLf;
    }

    // The records that point to the record of a FILE row at its record's top (an object
    // record and its citations), each as "record tag"; none for a file a record holds
    // inside itself: that record is the file's user, whoever points to the record.
    QStringList utenti(const RigaFile& f) const {
        QStringList u;
        if (!f.tagGenitore.isEmpty() || f.genitore.compare(f.id, Qt::CaseInsensitive) != 0) return u;
        for (const Puntatore& p : puntatori_.value(f.id))
            if (!p.tipo.isEmpty()) u << p.id + QLatin1Char(' ') + p.tipo;
        return u;
    }

    // The name of a row's file, case-folded, and "" for a row that names no file.
    static QString chiaveNome(const RigaFile& f) {
        return NomeFileDaPercorso(percorsoLocale(f.percorso.toString())).trimmed().toCaseFolded();
    }

    // Paths that more than one FILE row names, the most used first; each row named by
    // its record (and the tag that holds it), with the records citing it. A row without
    // a path is a missing file, listed above, and no shared path.
    void fileDoppi() {
        QHash<QString, QVector<const RigaFile*>> perPercorso;
        QStringList ordine;
        for (const RigaFile& f : file_) {
            const QString p = f.percorso.toString();
            if (p.trimmed().isEmpty()) continue;
            auto& v = perPercorso[p];
            if (v.isEmpty()) ordine << p;
            v << &f;
        }
        QStringList doppi;
        for (const QString& p : ordine)
            if (perPercorso[p].size() > 1) doppi << p;
        if (doppi.isEmpty()) return;
        std::stable_sort(doppi.begin(), doppi.end(), [&](const QString& a, const QString& b) {
            return perPercorso[a].size() > perPercorso[b].size();
        });
        testo_ += kCrLf;
        for (const QString& p : doppi) {
            const auto& righe = perPercorso[p];
            testo_ += QString::number(righe.size()) + QLatin1Char(' ') + VocStr(786) + QLatin1Char(' ') + p + kCrLf;
            for (const RigaFile* f : righe) {
                testo_ += nomeRigaFile(*f);
                if (f->tagGenitore.isEmpty()) {
                    const QStringList u = utenti(*f);
                    testo_ += QLatin1Char(' ') + (u.isEmpty() ? VocStr(788)
                                                              : VocStr(787) + QLatin1Char(' ') + u.join(QStringLiteral(", ")));
                }
                testo_ += kCrLf;
            }
        }
    }

    // Rows whose files share a name (in any folder, any letter case), gathered in one pass:
    // a line for each name, with the records that hold them and the records citing each.
    // A row that names no file shares no name.
    void stessoNome() {
        if (file_.isEmpty()) return;
        testo_ += kCrLf;
        QHash<QString, QVector<const RigaFile*>> perNome;
        QStringList ordine;
        for (const RigaFile& f : file_) {
            const QString chiave = chiaveNome(f);
            if (chiave.isEmpty()) continue;
            auto& v = perNome[chiave];
            if (v.isEmpty()) ordine << chiave;
            v << &f;
        }
        for (const QString& chiave : std::as_const(ordine)) {
            const auto& righe = perNome[chiave];
            if (righe.size() < 2) continue;
            QStringList record, citati;
            for (const RigaFile* f : righe) {
                record << nomeRigaFile(*f);
                const QStringList u = utenti(*f);
                if (!u.isEmpty()) citati << f->id + QLatin1Char(' ') + VocStr(787) + QLatin1Char(' ') + u.join(QStringLiteral(", "));
            }
            QString utentiTesto;
            if (citati.isEmpty()) utentiTesto = VocStr(righe.size() == 2 ? 789 : kNessunRecordCitato);
            else utentiTesto = citati.join(QStringLiteral("; "));
            const QString nome = NomeFileDaPercorso(percorsoLocale(righe.front()->percorso.toString())).trimmed();
            testo_ += VocStr(790) + QLatin1Char(' ') + nome + QLatin1Char(' ') + VocStr(791) + QLatin1Char(' ') +
                      record.join(QStringLiteral(", ")) + QStringLiteral(": ") + utentiTesto + kCrLf;
        }
    }

    // Files of the shared object folder that no FILE row names.
    void fileNonCitati() {
        if (CartellaOggetti->isEmpty()) return;
        QSet<QString> citati;
        for (const RigaFile& f : file_)
            if (!f.percorso.isNull()) citati.insert(percorsoLocale(f.percorso.toString()).toCaseFolded());
        qint64 totale = 0;
        const QDir cartella(cartella_);
        for (const QFileInfo& info : cartella.entryInfoList(QDir::Files, QDir::Name)) {
            if (!fileOrdinario(info)) continue;
            const QString percorso = cartella_ + info.fileName();
            if (citati.contains(percorso.toCaseFolded())) continue;
            totale += info.size();
            testo_ += QLatin1Char(' ') + cartella_ + info.fileName() + QLatin1Char(' ') + VocStr(818) + kCrLf;
        }
        rigaDimensione(totale);
    }

    jet::Database& db_;
    QString cartella_;
    QString testo_;
    QVector<RigaFile> file_;
    QHash<QString, QVector<Puntatore>> puntatori_;  // by the record pointed to
};

}  // namespace

QString CartellaOggettiArchivio(const QString& archivio) {
    if (CartellaOggetti->isEmpty()) return senzaBarra(percorsoLocale(CartellaDati)) + QStringLiteral("/Oggetti/");
    return senzaBarra(percorsoLocale(CartellaOggetti)) + QStringLiteral("/Radicario/") +
           NomeSenzaEstensione(NomeFileDaPercorso(archivio)) + QStringLiteral("/Oggetti/");
}

QString Avvertimenti(jet::Database& db, bool monitor) { return Avvisi(db).componi(monitor); }

QString TestoMibyte(qint64 byte) {
    return QLocale().toString(double(byte) / double(1 << 20), 'f', 3) + QStringLiteral(" Mibyte");
}

}  // namespace stirpo

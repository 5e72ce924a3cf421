#include "files/Avvertimenti.h"

#include "files/ImpostazioniOggetti.h"
#include "store/OperazioniFile.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Monitor.h"
#include "store/Testi.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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
    QVariant percorso;   // TagNota, Null when none
};

struct Puntatore {
    qint64 rowid = 0;
    QString id;          // the record that points
    QString tipo;        // its row's tag
    QString bersaglio;   // the record pointed to
};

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
            "SELECT rowid, TagIndiId, TagProp, TagNota FROM Dati WHERE TagTipo = 'FILE' ORDER BY rowid"));
        while (st->step())
            file_ << RigaFile{st->integer(0), st->text(1), st->text(2), st->isNull(3) ? QVariant() : st->value(3)};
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

    // Paths that more than one FILE row names, the most used first, with the records
    // pointing to each row's record.
    void fileDoppi() {
        QHash<QString, QVector<const RigaFile*>> perPercorso;
        QStringList ordine;
        for (const RigaFile& f : file_) {
            if (f.percorso.isNull()) continue;
            const QString p = f.percorso.toString();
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
                const auto chi = puntatori_.value(f->id);
                if (chi.isEmpty()) {
                    testo_ += f->genitore + QLatin1Char(' ') + VocStr(788) + kCrLf;
                    continue;
                }
                for (const Puntatore& u : chi)
                    testo_ += f->genitore + QLatin1Char(' ') + VocStr(787) + QLatin1Char(' ') + u.id + kCrLf;
            }
        }
    }

    // Rows whose files share a name (in any folder, any letter case): each with every
    // earlier one, with the records pointing to either.
    void stessoNome() {
        if (file_.isEmpty()) return;
        testo_ += kCrLf;
        QHash<QString, QVector<int>> precedenti;  // case-folded name -> earlier rows
        for (int i = 0; i < file_.size(); ++i) {
            const RigaFile& f = file_[i];
            const QString nome = NomeFileDaPercorso(percorsoLocale(f.percorso.toString()));
            auto& prima = precedenti[nome.toCaseFolded()];
            for (int j : prima) {
                const RigaFile& e = file_[j];
                QVector<Puntatore> chi = puntatori_.value(e.id);
                if (e.id != f.id) chi += puntatori_.value(f.id);
                std::sort(chi.begin(), chi.end(), [](const Puntatore& a, const Puntatore& b) { return a.rowid < b.rowid; });
                QString utenti;
                if (chi.isEmpty()) utenti = VocStr(789);
                for (const Puntatore& u : chi)
                    if (!u.tipo.isEmpty())
                        utenti += QStringLiteral(", ") + u.bersaglio + QLatin1Char(' ') + VocStr(787) + QLatin1Char(' ') + u.id;
                testo_ += VocStr(790) + QLatin1Char(' ') + nome + QLatin1Char(' ') + VocStr(791) + QLatin1Char(' ') + e.id +
                          QStringLiteral(" e ") + f.id + QLatin1Char(' ') + utenti + kCrLf;
            }
            prima << i;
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

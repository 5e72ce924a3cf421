#include "GeneratoreGedcom.h"

#include <QByteArrayList>
#include <QFile>
#include <QHash>

namespace stirpo::bench {

namespace {

struct Record {
    QByteArray tag;
    QByteArrayList righe;
};

// Words of other scripts for the names of the copies (UTF-8).
const char* const kParole[] = {"Ωμέγα", "Пётр", "דוד", "李白", "😀"};

// "@ABC12@" -> "ABC" and 12; false when the xref does not end in digits.
bool scomponi(QByteArrayView xref, QByteArrayView* lettere, qint64* numero) {
    if (xref.size() < 3 || xref.front() != '@' || xref.back() != '@') return false;
    const QByteArrayView interno = xref.sliced(1, xref.size() - 2);
    qsizetype i = interno.size();
    while (i > 0 && interno[i - 1] >= '0' && interno[i - 1] <= '9') --i;
    if (i == interno.size() || interno.size() - i > 12) return false;
    *lettere = interno.first(i);
    *numero = interno.sliced(i).toLongLong();
    return true;
}

bool puntatore(QByteArrayView v) { return v.size() >= 3 && v.front() == '@' && v.back() == '@' && !v.contains(' '); }

class Rinumeratore {
public:
    void registra(QByteArrayView xref) {
        QByteArrayView lettere;
        qint64 n;
        if (!scomponi(xref, &lettere, &n)) return;
        qint64& m = massimo_[lettere.toByteArray()];
        m = qMax(m, n);
    }

    QByteArray rinomina(QByteArrayView xref, qint64 copia) const {
        QByteArrayView lettere;
        qint64 n;
        if (copia == 0) return xref.toByteArray();
        if (scomponi(xref, &lettere, &n)) {
            const qint64 m = massimo_.value(lettere.toByteArray(), 0);
            return '@' + lettere.toByteArray() + QByteArray::number(n + copia * m) + '@';
        }
        return xref.first(xref.size() - 1).toByteArray() + '_' + QByteArray::number(copia) + '@';
    }

private:
    QHash<QByteArray, qint64> massimo_;
};

// The source's lines in records: the header apart, the trailer dropped.
bool leggiSorgente(const QString& percorso, QByteArrayList* testa, QList<Record>* record, QString* errore) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        *errore = f.errorString();
        return false;
    }
    QByteArray tutto = f.readAll();
    if (tutto.startsWith("\xEF\xBB\xBF")) tutto.remove(0, 3);
    tutto.replace("\r\n", "\n").replace('\r', '\n');
    for (const QByteArray& grezza : tutto.split('\n')) {
        const QByteArray riga = grezza.trimmed();
        if (riga.isEmpty()) continue;
        if (riga.startsWith("0 ")) {
            const QByteArray tag = riga.split(' ').last();
            if (tag == "TRLR") break;
            if (tag != "HEAD") record->append(Record{tag, {}});
        }
        if (record->isEmpty()) {
            testa->append(riga);
        } else {
            record->back().righe.append(riga);
        }
    }
    return true;
}

QByteArray rigaCopiata(const QByteArray& riga, qint64 copia, const Rinumeratore& r) {
    const QByteArrayList parti = riga.split(' ');
    if (parti.size() >= 3 && parti[0] == "0" && puntatore(parti[1]))
        return "0 " + r.rinomina(parti[1], copia) + riga.mid(parti[0].size() + 1 + parti[1].size());
    const qsizetype valore = parti.size() >= 3 ? parti[0].size() + parti[1].size() + 2 : -1;
    if (valore > 0 && puntatore(QByteArrayView(riga).sliced(valore)))
        return riga.left(valore) + r.rinomina(QByteArrayView(riga).sliced(valore), copia);
    return riga;
}

}  // namespace

QString CartellaCampioni() {
    return qEnvironmentVariable("STIRPO_GEDCOM_DIR", QStringLiteral(STIRPO_BENCH_GEDCOM_DIR));
}

bool GeneraGedcom(const QString& sorgente, const QString& destinazione, const OpzioniGeneratore& o,
                  Generato* esito, QString* errore) {
    QByteArrayList testa;
    QList<Record> record;
    if (!leggiSorgente(sorgente, &testa, &record, errore)) return false;
    Rinumeratore rinumeratore;
    qint64 perCopia = 0;
    for (const Record& r : record) {
        rinumeratore.registra(r.righe.first().split(' ').value(1));
        if (r.tag == "INDI") ++perCopia;
    }
    if (perCopia == 0 && o.individui > 0) {
        *errore = QStringLiteral("%1 holds no individual").arg(sorgente);
        return false;
    }

    QFile f(destinazione);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *errore = f.errorString();
        return false;
    }
    Generato g;
    QByteArray out;
    auto scrivi = [&](const QByteArray& riga) {
        out += riga;
        out += '\n';
        if (out.size() > (4 << 20)) {
            g.byte += f.write(out);
            out.clear();
        }
    };
    if (o.utf8) out += "\xEF\xBB\xBF";
    for (const QByteArray& riga : testa) scrivi(o.utf8 && riga.startsWith("1 CHAR ") ? QByteArray("1 CHAR UTF-8") : riga);

    for (qint64 copia = 0; g.individui < o.individui; ++copia) {
        const bool parziale = o.individui - g.individui < perCopia;
        ++g.copie;
        qint64 nome = 0;
        for (const Record& r : record) {
            const bool individuo = r.tag == "INDI";
            if (individuo && g.individui == o.individui) continue;
            // one header, so one submitter and submission: the copies name the first one's
            if (copia > 0 && (r.tag == "SUBM" || r.tag == "SUBN")) continue;
            if (parziale && r.tag == "FAM") continue;
            g.individui += individuo;
            g.famiglie += r.tag == "FAM";
            bool salta = false;  // inside a FAMS or FAMC line left out
            for (const QByteArray& riga : r.righe) {
                if (riga.startsWith("1 "))
                    salta = parziale && individuo && (riga.startsWith("1 FAMS ") || riga.startsWith("1 FAMC "));
                if (salta) continue;
                QByteArray copiata = rigaCopiata(riga, copia, rinumeratore);
                if (o.scritture && individuo && riga.startsWith("1 NAME "))
                    copiata += ' ' + QByteArray(kParole[(copia + nome++) % std::size(kParole)]);
                scrivi(copiata);
            }
        }
    }
    scrivi("0 TRLR");
    g.byte += f.write(out);
    if (!f.flush() || f.error() != QFile::NoError) {
        *errore = f.errorString();
        return false;
    }
    if (esito) *esito = g;
    return true;
}

}  // namespace stirpo::bench

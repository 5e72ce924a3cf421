#include "support/FinestreFinte.h"
#include "windows/FinestreRelazione.h"

#include "store/Condivise.h"
#include "windows/Condivise.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace stirpo::test {

void ElencoFinto::riga(const QString& chiave, const QStringList& colonne) {
    QStringList c = colonne;
    while (c.size() < 6) c << QString();
    righe.push_back({chiave, c});
}

QString ElencoFinto::colonna(const QString& chiave, int c) const {
    const int r = RigaDaChiave(chiave);
    return r < 0 ? QString() : righe[r].colonne.value(c);
}

int ElencoFinto::RigaDaChiave(const QString& chiave) const {
    for (int i = 0; i < righe.size(); ++i)
        if (righe[i].chiave.compare(chiave, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ElencoFinto::Testo(int r, int c) const { return righe[r].colonne.value(c); }

void ElencoFinto::ImpostaTesto(int r, int c, const QString& testo) { righe[r].colonne[c] = testo; }

int ElencoFinto::AggiungiRiga(const QString& chiave) {
    riga(chiave);
    return int(righe.size()) - 1;
}

void ElencoFinto::RimuoviRiga(int r) {
    righe.removeAt(r);
    if (selezionata >= r) selezionata = selezionata == r ? -1 : selezionata - 1;
}

void RelazioneFinta::AggiungiRiga(const QString& t, int dimensione, int rientro, int allineamento) {
    intestazioni.push_back({t, dimensione, rientro, allineamento});
    testo += t;
    // To the end as the report window goes there, without asking a layout.
    QTextCursor c(&documento);
    VaiAllaFine(c);
    QTextBlockFormat b = c.blockFormat();
    const int a = allineamento + 2;
    b.setAlignment(a == 2 ? Qt::AlignHCenter : a == 1 ? Qt::AlignRight : Qt::AlignLeft);
    b.setLeftMargin(rientro / 15.0);   // twips, at 15 to the pixel
    c.setBlockFormat(b);
    QTextCharFormat f = c.charFormat();
    f.setFontPointSize(dimensione);
    c.setCharFormat(f);
    c.insertText(t);
}

RelazioneScelta SceltaRelazioniFinta::Scegli(const QString& persona, OpzioniRelazioni opzioni) {
    richieste.push_back({persona, opzioni.famiglieConiuge, opzioni.genitoreSingolo, opzioni.codiceRelazione,
                         opzioni.chiamante, opzioni.famiglia});
    if (risposte.empty()) return {.annullata = true};
    const Risposta r = risposte.front();
    risposte.pop_front();
    if (r.annulla) return {.annullata = true};
    return {.id = r.famiglia.isEmpty() ? persona : r.famiglia, .tipoNucleo = r.tipoNucleo, .opzione = r.opzione};
}

}  // namespace stirpo::test

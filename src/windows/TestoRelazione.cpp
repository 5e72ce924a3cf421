#include "windows/TestoRelazione.h"

#include "store/Condivise.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/TipiFinestre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <numeric>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");

// Twips to the document's units, the screen's pixels.
qreal inPixel(int twip) {
    qreal dpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInch();
    return twip * dpi / 1440.0;
}

QList<int> larghezze(const QString& finestra) {
    if (finestra.compare(QLatin1String("fmSelIndi"), Qt::CaseInsensitive) == 0) return {4500, 4500, 1000, 1000, 1000};
    if (finestra.compare(QLatin1String("fmSelFam"), Qt::CaseInsensitive) == 0)
        return {3500, 3500, 3500, 3500, 1000, 1000};
    if (finestra.compare(QLatin1String("fmSelHist"), Qt::CaseInsensitive) == 0) return {4500, 4500, 1000, 1000};
    return {6000, 1000, 1000};
}

QString nomeElenco(const QString& finestra) {
    if (finestra.compare(QLatin1String("fmSelIndi"), Qt::CaseInsensitive) == 0) return VocStr(245);
    if (finestra.compare(QLatin1String("fmSelFam"), Qt::CaseInsensitive) == 0) return VocStr(246);
    if (finestra.compare(QLatin1String("fmSelHist"), Qt::CaseInsensitive) == 0) return VocStr(251);
    // The name of the record kind (NomeTipoRecord).
    return TipoRecordCorrente <= 8 ? VocStr(247 + TipoRecordCorrente) : QString();
}

// The columns of a list in display order.
QList<int> ordineVisibile(const ElencoRecord& e) {
    QList<int> ordine(e.NumeroColonne());
    std::iota(ordine.begin(), ordine.end(), 0);
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&e](int a, int b) { return e.PosizioneColonna(a) < e.PosizioneColonna(b); });
    return ordine;
}

}  // namespace

// The appended text's paragraph: left-aligned (0), no indent, 10 points.
void StileCorpo(QTextCursor& c) {
    QTextBlockFormat b = c.blockFormat();
    b.setAlignment(Qt::AlignLeft);
    b.setIndent(0);
    b.setTextIndent(0);
    b.setLeftMargin(0);
    c.setBlockFormat(b);
    QTextCharFormat f = c.charFormat();
    f.setFontPointSize(10);
    c.setCharFormat(f);
}

void WriteUnicodeText(QTextCursor& cursore, const QString& testo) { cursore.insertText(testo); }

void ScriviInTesto(const QString& testo) {
    FinestraRelazione* r = RelazioneAttiva();
    if (!r || !r->Documento()) return;
    QTextCursor c = r->Selezione();
    c.movePosition(QTextCursor::End);
    StileCorpo(c);
    WriteUnicodeText(c, testo);
    r->ImpostaSelezione(c);
}

QList<int> TabulazioniElenco(const QString& finestra, const QList<int>& posizioni) {
    const QList<int> l = larghezze(finestra);
    QList<int> colonne(posizioni.size());
    std::iota(colonne.begin(), colonne.end(), 0);
    std::stable_sort(colonne.begin(), colonne.end(), [&](int a, int b) { return posizioni[a] < posizioni[b]; });
    // The columns share the text width of an A4 page with 2 cm margins: wider lists are
    // narrowed in proportion, so that a row stays on one line in a word processor.
    qint64 totale = 0;
    for (int c : colonne) totale += l.value(c);
    const bool stretta = totale > LarghezzaTestoPagina;
    QList<int> tab;
    qint64 somma = 0;
    for (qsizetype i = 0; i + 1 < colonne.size(); ++i) {
        somma += l.value(colonne[i]);
        tab << int(stretta ? (somma * LarghezzaTestoPagina + totale / 2) / totale : somma);
    }
    return tab;
}

void ListaInTesto() {
    if (PilaFinestre.empty()) return;
    const QString finestra = PilaFinestre.back().nome;
    const ElencoRecord* e = ElencoCaricato(TipoDaSelettore(finestra));
    FinestraRelazione* r = RelazioneAttiva();
    if (!e || !r || !r->Documento()) return;

    r->AggiungiRiga(ArchivioCorrente + kFineRiga + kFineRiga, 22, 0, 0);
    const QList<int> ordine = ordineVisibile(*e);
    QString testa;
    for (qsizetype i = 0; i < ordine.size(); ++i)
        testa += e->Intestazione(ordine[i]) + (i + 1 < ordine.size() ? QStringLiteral("\t") : QString());
    const qsizetype lunghezzaTesta = testa.size();
    testa += kFineRiga + kFineRiga;

    // The whole table is built here and written with one call.
    QString righe;
    righe.reserve(qsizetype(e->NumeroRighe()) * 16 * qMax<qsizetype>(1, ordine.size()));
    for (int riga = 0; riga < e->NumeroRighe(); ++riga) {
        for (qsizetype i = 0; i < ordine.size(); ++i) {
            // A TAB or line end inside a value would start a column or a row of its own.
            QString valore = e->Testo(riga, ordine[i]);
            for (QChar& c : valore)
                if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
            righe += valore;
            righe += i + 1 < ordine.size() ? QStringLiteral("\t") : kFineRiga;
        }
        if (Interruzione == 1) break;
    }

    r->AggiungiRiga(VocStr(212) + QLatin1Char(' ') + nomeElenco(finestra) + kFineRiga + kFineRiga, 16, 0, 0);
    QTextCursor fine(r->Documento());
    fine.movePosition(QTextCursor::End);
    const int inizio = fine.position();
    // The tab stops go on the paragraph the table starts in: every paragraph the table
    // adds takes them from there, so no pass over the rows is needed afterwards.
    QList<int> posizioni;
    for (int col = 0; col < e->NumeroColonne(); ++col) posizioni << e->PosizioneColonna(col);
    QList<QTextOption::Tab> tab;
    for (int t : TabulazioniElenco(finestra, posizioni)) tab << QTextOption::Tab(inPixel(t), QTextOption::LeftTab);
    QTextBlockFormat blocco;
    blocco.setTabPositions(tab);
    fine.mergeBlockFormat(blocco);
    ScriviInTesto(testa + righe);

    QTextCursor c(r->Documento());
    c.setPosition(inizio);
    c.setPosition(inizio + int(lunghezzaTesta), QTextCursor::KeepAnchor);
    QTextCharFormat grassetto;
    grassetto.setFontWeight(QFont::Bold);
    c.mergeCharFormat(grassetto);
    c.setPosition(0);
    r->ImpostaSelezione(c);
}

}  // namespace stirpo

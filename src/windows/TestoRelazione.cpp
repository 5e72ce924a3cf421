#include "windows/TestoRelazione.h"

#include "platform/rtf/Rtf.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/RelazioneRiempibile.h"
#include "windows/RigheSelettore.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <numeric>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");

QList<int> larghezze(GenereFinestra finestra) {
    if (finestra == Elenco(TipoRecord::Indi)) return {4500, 4500, 1000, 1000, 1000};
    if (finestra == Elenco(TipoRecord::Fam))
        return {3500, 3500, 3500, 3500, 1000, 1000};
    if (finestra == Elenco(TipoRecord::Even)) return {4500, 4500, 1000, 1000};
    return {6000, 1000, 1000};
}

QString nomeElenco(GenereFinestra finestra) {
    if (finestra == Elenco(TipoRecord::Indi)) return VocStr(245);
    if (finestra == Elenco(TipoRecord::Fam)) return VocStr(246);
    if (finestra == Elenco(TipoRecord::Even)) return VocStr(251);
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
    FinestraRelazione* r = RelazioneScritta();
    if (!r || !r->Documento()) return;
    QTextCursor c = r->Selezione();
    c.movePosition(QTextCursor::End);
    StileCorpo(c);
    WriteUnicodeText(c, testo);
    r->ImpostaSelezione(c);
}

QList<int> LarghezzeColonneElenco(GenereFinestra finestra, const QList<int>& posizioni) {
    const QList<int> l = larghezze(finestra);
    QList<int> colonne(posizioni.size());
    std::iota(colonne.begin(), colonne.end(), 0);
    std::stable_sort(colonne.begin(), colonne.end(), [&](int a, int b) { return posizioni[a] < posizioni[b]; });
    // The columns share the text width of an A4 page with 2 cm margins: wider lists are
    // narrowed in proportion, so that the table fits the page in a word processor too.
    qint64 totale = 0;
    for (int c : colonne) totale += l.value(c);
    const bool stretta = totale > LarghezzaTestoPagina;
    QList<int> risultato;
    qint64 somma = 0;
    int bordo = 0;
    for (int c : colonne) {
        somma += l.value(c);
        // Rounded at the running edge, so that the narrowed columns end at the page's.
        const int fine = int(stretta ? (somma * LarghezzaTestoPagina + totale / 2) / totale : somma);
        risultato << fine - bordo;
        bordo = fine;
    }
    return risultato;
}

QString CognomeElenco(const QString& nome) {
    // A "/" inside brackets or quotes belongs to the given names, not to the surname.
    int profondita = 0;
    bool virgolette = false;
    qsizetype inizio = -1;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome[i];
        if (c == QLatin1Char('"')) virgolette = !virgolette;
        else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) ++profondita;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) && profondita > 0) --profondita;
        else if (c == QLatin1Char('/') && profondita == 0 && !virgolette) {
            if (inizio >= 0) return nome.mid(inizio, i - inizio).trimmed();
            inizio = i + 1;
        }
    }
    return inizio < 0 ? QString() : nome.mid(inizio).trimmed();
}

QString NomeDaElenco(const QString& primaBarra, const QString& dopoBarra) {
    return dopoBarra.isEmpty() ? primaBarra : primaBarra + QLatin1Char('/') + dopoBarra;
}

void ListaInTesto() {
    if (PilaFinestre.empty()) return;
    const GenereFinestra finestra = PilaFinestre.back().genere;
    const ElencoRecord* e = ElencoCaricato(finestra.TipoElenco() < 0 ? 0 : finestra.TipoElenco());
    FinestraRelazione* r = RelazioneScritta();
    if (!e || !r || !r->Documento()) return;

    r->AggiungiRiga(NomeFileDaPercorso(ArchivioCorrente) + kFineRiga + kFineRiga, 22, 0, 0);
    r->AggiungiRiga(VocStr(212) + QLatin1Char(' ') + nomeElenco(finestra) + kFineRiga + kFineRiga, 16, 0, 0);

    // The persons' and the families' lists hold each name split at its first "/": the
    // report shows the name as stored in the first column of the pair and its surname,
    // without the slashes, in the second.
    QList<int> nomi;
    if (finestra == Elenco(TipoRecord::Indi)) nomi = {colonne::kIndiNome};
    else if (finestra == Elenco(TipoRecord::Fam))
        nomi = {colonne::kFamNomeMarito, colonne::kFamNomeMoglie};
    const auto testo = [&](int riga, int colonna) {
        QString t;
        if (nomi.contains(colonna)) t = NomeDaElenco(e->Testo(riga, colonna), e->Testo(riga, colonna + 1));
        else if (nomi.contains(colonna - 1)) t = CognomeElenco(NomeDaElenco(e->Testo(riga, colonna - 1), e->Testo(riga, colonna)));
        else t = e->Testo(riga, colonna);
        // A line end inside a value would start a paragraph of its own in the cell.
        for (QChar& c : t)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        return t;
    };

    const QList<int> ordine = ordineVisibile(*e);
    if (ordine.isEmpty()) return;
    QList<int> posizioni;
    for (int col = 0; col < e->NumeroColonne(); ++col) posizioni << e->PosizioneColonna(col);
    QTextTableFormat formato;
    QList<QTextLength> misure;
    for (int t : LarghezzeColonneElenco(finestra, posizioni))
        misure << QTextLength(QTextLength::FixedLength, t / rtf::TwipPerUnitaDocumento);
    formato.setColumnWidthConstraints(misure);
    formato.setHeaderRowCount(1);
    formato.setCellPadding(2);
    formato.setCellSpacing(0);
    formato.setBorder(0.5);
    formato.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    formato.setAlignment(Qt::AlignLeft);

    // The rows up to the abort (at least one), then the table made once with all its
    // cells and filled cell by cell: each cell is one paragraph, in row order.
    int righe = 0;
    while (righe < e->NumeroRighe()) {
        ++righe;
        if (Interruzione == 1) break;
    }
    // A window that can be filled away from its text box gets the table there: the box
    // lays it out once, when it shows it, and not after every cell.
    auto* riempibile = dynamic_cast<RelazioneRiempibile*>(r);
    struct Mostra {
        RelazioneRiempibile* r;
        ~Mostra() {
            if (r) r->ConcludiRiempimento();
        }
    } mostra{riempibile};
    if (riempibile) riempibile->IniziaRiempimento();
    QTextCursor c(r->Documento());
    c.movePosition(QTextCursor::End);
    StileCorpo(c);
    QTextTable* tabella = c.insertTable(righe + 1, int(ordine.size()), formato);
    QTextCharFormat grassetto = c.charFormat();
    grassetto.setFontWeight(QFont::Bold);
    QTextCharFormat normale = c.charFormat();
    QTextCursor cella = tabella->cellAt(0, 0).firstCursorPosition();
    for (int riga = -1; riga < righe; ++riga) {
        for (int colonna : ordine) {
            cella.insertText(riga < 0 ? e->Intestazione(colonna) : testo(riga, colonna), riga < 0 ? grassetto : normale);
            cella.movePosition(QTextCursor::NextBlock);
        }
    }
    QTextCursor inizio(r->Documento());
    r->ImpostaSelezione(inizio);
}

}  // namespace stirpo

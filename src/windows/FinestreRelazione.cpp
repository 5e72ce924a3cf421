#include "windows/FinestreRelazione.h"

#include "platform/rtf/Rtf.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "windows/Condivise.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");

QString unisci(int a, int b) { return VocStr(a) + QLatin1Char(' ') + VocStr(b); }

}  // namespace

QString TitoloRelazione(int tipo) {
    switch (tipo) {
    case 1: return VocStr(110);
    case 2: return unisci(318, 566);
    case 3: return VocStr(562);
    case 4: return VocStr(320);
    case 5: return VocStr(120);
    case 6: return VocStr(121);
    case 7: return VocStr(747);
    case 8: return QStringLiteral("GEDCOM ") + VocStr(105);
    case 9: return QStringLiteral("RDB ") + VocStr(105);
    case 10: return VocStr(549);
    case 11: return VocStr(122);
    case 12:
    case 13: return Servizi().TitoloFinestraChiamante ? Servizi().TitoloFinestraChiamante(tipo) : QString();
    case 14: return unisci(120, 116);
    case 15: return unisci(121, 116);
    // A selector list written as text: named as the list, not as the compact descendant
    // chart whose row it shared.
    case 16: return VocStr(212).remove(QLatin1Char(':')).trimmed();
    case 17: return VocStr(760);
    // The notes of a GEDCOM import: named as the import, not as the check.
    case 18: return QStringLiteral("GEDCOM ") + VocStr(103);
    default: return {};
    }
}

QString GuidaRelazione(int tipo) {
    switch (tipo) {
    case 1: return QStringLiteral("RelazioneCompleta.htm");
    case 2:
    case 3:
    case 4: return QStringLiteral("RelazioneCronologia.htm");
    case 5:
    case 6:
    case 7: return QStringLiteral("RelazioneGrafico.htm");
    case 8:
    case 18: return QStringLiteral("RelazioneGedcom.htm");
    case 9: return QStringLiteral("RelazioneRdb.htm");
    case 10: return QStringLiteral("RelazionePersone.htm");
    case 11: return QStringLiteral("RelazioneInformazioni.htm");
    case 12: return QStringLiteral("RelazioneCopia.htm");
    case 13: return QStringLiteral("RelazioneValori.htm");
    case 14:
    case 15: return QStringLiteral("AlCom.htm");
    case 16:
    case 17: return QStringLiteral("RelazioneLista.htm");
    default: return {};
    }
}

bool GuidaControlloArchivio(const QString& guida) {
    return guida.compare(GuidaRelazione(9), Qt::CaseInsensitive) == 0;
}
bool GuidaControlloGedcom(const QString& guida) {
    return guida.compare(GuidaRelazione(8), Qt::CaseInsensitive) == 0;
}

QString DidascaliaRelazione(int riga, const QString& titolo, const QString& file) {
    const QString fine = file.isEmpty() ? ArchivioCorrente : file;
    return QString::number(riga + 1) + QStringLiteral(" - ") + titolo + QStringLiteral(" - ") + fine;
}

RelazioneTenuta ApriFinestraRelazione(int tipo, const QString& file) {
    CampiRelazione campi;
    campi.guida = GuidaRelazione(tipo);
    // Without the windows library (core tests, tools) there is no window to open.
    const auto& nuova = Servizi().NuovaFinestraRelazione;
    if (!nuova) return {};
    // The window made is the row taken during the opening, whichever window the window
    // system has activated meanwhile.
    const quint64 prima = FinestreRelazione.UltimaSerie();
    nuova(TitoloRelazione(tipo), file, campi);
    if (FinestreRelazione.UltimaSerie() == prima) return {};
    const RelazioneTenuta fatta(FinestreRelazione, FinestreRelazione.UltimaOccupata());
    if (fatta.Riga() < 0) return {};
    RelazioneInScrittura = fatta;
    IndiceRelazione = fatta.Riga();
    return fatta;
}

void ImpostaParagrafo(QTextCursor& c, int allineamento, int rientro) {
    QTextBlockFormat b = c.blockFormat();
    const int a = allineamento + 2;
    b.setAlignment(a == 2 ? Qt::AlignHCenter : a == 1 ? Qt::AlignRight : Qt::AlignLeft);
    b.setIndent(0);
    b.setTextIndent(0);
    b.setLeftMargin(rientro / rtf::TwipPerUnitaDocumento);
    c.setBlockFormat(b);
}

void VaiAllaFine(QTextCursor& c) {
    QTextDocument* d = c.document();
    if (!d) return;
    QTextCursor fine(d);
    fine.setPosition(d->characterCount() - 1);
    c.setPosition(fine.position());
    c.setCharFormat(fine.charFormat());
}

void ScriviIntestazione(QTextCursor& c, const QString& testo, int dimensione, int rientro, int allineamento) {
    if (testo == kFineRiga) return;
    VaiAllaFine(c);
    ImpostaParagrafo(c, allineamento, rientro);
    QTextCharFormat f = c.charFormat();
    f.setFontPointSize(dimensione);
    c.setCharFormat(f);
    c.insertText(testo);
}

void AggiungiRiga(const QString& testo, int dimensione, int rientro, int allineamento) {
    if (testo == kFineRiga) return;
    if (FinestraRelazione* r = RelazioneScritta()) r->AggiungiRiga(testo, dimensione, rientro, allineamento);
}

MisureRelazione RelazioneDisponi(int larghezzaFinestra, int altezzaFinestra, int altezzaDidascalia) {
    MisureRelazione m;
    m.altezza = altezzaFinestra - altezzaDidascalia - 270;
    m.larghezza = larghezzaFinestra - 250;
    m.margineDestro = larghezzaFinestra - 400;
    return m;
}

bool RelazioneDaDisporre(int riga) {
    return FinestraInCostruzione == 0 || (FinestraInCostruzione == 3 && riga == IndiceRelazione);
}

EsitoCodice VerificaCodice(const QString& selezione) {
    const QString parola = selezione.trimmed();
    if (parola.size() < 2) return EsitoCodice::Nessuno;
    for (qsizetype i = 1; i < parola.size(); ++i)
        if (parola[i] < QLatin1Char('0') || parola[i] > QLatin1Char('9')) return EsitoCodice::Nessuno;
    const QChar lettera = parola[0].toUpper();
    if (lettera == QLatin1Char('I')) return EsitoCodice::Individuo;
    if (QStringLiteral("SFNOREG").contains(lettera)) return EsitoCodice::Record;
    return EsitoCodice::Nessuno;
}

}  // namespace stirpo

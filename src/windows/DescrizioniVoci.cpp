#include "windows/DescrizioniVoci.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "platform/presenter/Presenter.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

// The display text of a stored date, leaving the date variables as ComponiDate sets them.
QString testoData(const QVariant& testo, const QVariant& data1, const QVariant& data2, const QVariant& scritta) {
    return ComponiDate(Variante::DaDb(testo), Variante::DaDb(data1), Variante::DaDb(data2), Variante::DaDb(scritta));
}

}  // namespace

QString DataSottoTag(const QString& idRecord, qint32 chiave) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTesto, TagData1, TagData2, TagNota FROM Dati WHERE TagTipo = 'DATE' AND TagProp = ? "
                       "AND TagIndiId = ? ORDER BY TagKey"),
        {QString::number(chiave), idRecord});
    if (rs.Eof()) return {};
    return testoData(rs.Fields(0), rs.Fields(1), rs.Fields(2), rs.Fields(3));
}

QString DescriviVoce(const ListaVoci& lista, const QString& idRecord) {
    if (lista.NumeroVoci() == 0) return {};
    const int voce = lista.VoceSelezionata();
    if (voce < 0) return {};
    const QString fatta = lista.Colonna(voce, 4);
    if (!fatta.isEmpty()) return fatta;
    const QString testo = lista.Testo(voce);
    const QString tag = lista.Tag(voce);
    const qint32 chiave = tag.toInt();
    const bool inLinea = testo.startsWith(QLatin1Char('('));
    switch (lista.Icona(voce)) {
    case 12: return TipoEvento(testo);
    case 22:
    case 23: return DataSottoTag(idRecord, chiave);
    case 6: return NomeIndividuo(testo);
    case 4:
    case 8: return NomeLivelloPrincipale(testo);
    case 10: return inLinea ? NotaPerChiave(idRecord, chiave) : TestoLivelloPrincipale(testo, QStringLiteral("NOTE"));
    case 9:
    case 16:
    case 30: return inLinea ? NotaPerChiave(idRecord, chiave) : TestoLivelloPrincipale(testo, QStringLiteral("TITL"));
    case 11:
    case 33: {
        if (!inLinea) return TitoloSottoTag(testo, 0);
        // An object row's Tag may carry the tree-picture mark Y or N before the key.
        const bool marcato = tag.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) || tag.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
        return TitoloSottoTag(idRecord, (marcato ? tag.mid(1) : tag).toInt());
    }
    case 7: return NomiConiugi(testo);
    case 31: return NomeRecord(testo);
    default: return {};
    }
}

void AlberoGruppoRiempi(const QString& membro, int riga, const std::function<bool()>& dopoMembro) {
    AlberoTag* albero = AlberoInLavoro();
    if (!albero) return;
    const quint64 generazione = albero->Generazione();
    const QStringList gruppi = GruppiDelMembro(membro);
    if (gruppi.isEmpty()) return;
    TestoComposto = VocStr(255);
    const QString radice = QStringLiteral("_GROUP");
    albero->AggiungiNodo(QString(), radice, VocStr(255), radice, 31);
    for (const QString& gruppo : gruppi) {
        const QString chiave = gruppo + QStringLiteral("!!") + QString::number(albero->NumeroNodi());
        albero->AggiungiNodo(radice, chiave, gruppo, radice, 31);
        if (dopoMembro) {
            if (!dopoMembro()) return;
            continue;
        }
        albero->MostraUltimoNodo();
        presenter().yield();
        // The window may have closed, or its tree been emptied, while others ran.
        if (FinestreAlbero.Finestra(riga) != albero || albero->Generazione() != generazione) return;
    }
}

}  // namespace stirpo

// Family queries, the family row of the families list, and the move of a child from one
// family into another.
#include "store/Famiglie.h"

#include "store/Avvisi.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/NomiTag.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QVector<Coniuge> ConiugiFamiglia(const QString& famiglia) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.IndiId, Individuo.Nome, Individuo.Sesso FROM Individuo INNER JOIN RelConiugi "
                       "ON Individuo.IndiId = RelConiugi.IndiId WHERE RelConiugi.FamConiugeId = ? ORDER BY Individuo.Sesso DESC"),
        {famiglia});
    QVector<Coniuge> out;
    for (; !rs.Eof(); rs.MoveNext()) out.push_back({rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString()});
    return out;
}

quint8 ContaGenitoriNaturali(const QString& persona) {
    return quint8(ArchivioAperto()
                      .Scalar(QStringLiteral("SELECT COUNT(RelConiugi.IndiId) FROM RelFigli INNER JOIN RelConiugi "
                                             "ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId WHERE RelFigli.IndiId = ? "
                                             "AND (RelFigli.TipoFamId IS NULL OR RelFigli.TipoFamId = 'B')"),
                              {persona})
                      .toInt());
}

QString FamigliaNascita(const QString& persona, const QString& tipo) {
    return ArchivioAperto()
        .Scalar(QStringLiteral("SELECT FamFiglioId FROM RelFigli WHERE IndiId = ? AND (TipoFamId IS NULL OR TipoFamId = ?)"),
                {persona, tipo})
        .toString();
}

QString PrimoGenitoreNaturale(const QString& persona) {
    return ArchivioAperto()
        .Scalar(QStringLiteral("SELECT RelConiugi.IndiId FROM RelFigli INNER JOIN RelConiugi "
                               "ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId WHERE RelFigli.IndiId = ? "
                               "AND (RelFigli.TipoFamId IS NULL OR RelFigli.TipoFamId = 'B')"),
                {persona})
        .toString();
}

bool ContaFigli(const QString& famiglia) {
    return ArchivioAperto().Scalar(QStringLiteral("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?"), {famiglia}).toLongLong() > 0;
}

QString NomiFigli(const QString& famiglia) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome FROM RelFigli INNER JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId "
                       "WHERE RelFigli.FamFiglioId = ? ORDER BY RelFigli.OrdineFigli DESC"),
        {famiglia});
    // Read in descending order and put each name in front: ascending order results. The
    // names are parted by commas, with none after the last.
    QStringList figli;
    for (; !rs.Eof(); rs.MoveNext()) figli.prepend(rs.Fields(0).toString());
    const QString nomi = figli.isEmpty() ? VocStr(305) : figli.join(QStringLiteral(", "));
    return NomeTag(QStringLiteral("CHIL")) + QStringLiteral(": ") + nomi + QStringLiteral("\r\n");
}

void SvuotaListeNucleo(const QString& persona) { AvvisaRecord(TipoRecord::Indi, persona, CambioRecord::Parenti); }

void AggiornaRigaFamiglia(const QString& famiglia) { AvvisaRecord(TipoRecord::Fam, famiglia, CambioRecord::Coniugi); }

quint8 CodiceDaTipo(const QString& tipo) {
    if (uguale(tipo, QStringLiteral("A"))) return 31;
    if (uguale(tipo, QStringLiteral("F"))) return 32;
    if (uguale(tipo, QStringLiteral("S"))) return 33;
    return 30;
}

EsitoScrittura SpostaFiglio(const QString& destinazione, const QString& sorgente, const QString& figlio,
                            const QString& tipo) {
    EsitoScrittura esito;
    const bool fatto = InTransazioneAnnullabile([&] {
        QString famiglia = sorgente;
        QString persona = figlio;
        FermaSeAnnullato(ScollegaDaFamiglia(famiglia, persona, QStringLiteral("CHIL"), false, 0, nullptr));
        esito = CollegaFiglio(figlio, destinazione, CodiceDaTipo(tipo));
        FermaSeAnnullato(esito);
    });
    return fatto ? esito : EsitoScrittura::Rifiutato;
}

}  // namespace stirpo

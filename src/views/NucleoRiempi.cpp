#include "views/NucleoRiempi.h"

#include "platform/presenter/Presenter.h"
#include "shell/Cronologia.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"

#include <vector>

namespace stirpo {

namespace {

// A person around whom one of lists 1 to 6 is built.
struct Ancora {
    QString nome;
    QString id;
    int lista = 1;            // 1 the person, 2 a spouse, 3/4 the person's father/mother, 5/6 a spouse's
    bool trovata = false;     // met among the brother-and-sister rows
};

bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "?, ?, ..." for n values.
QString segnaposti(qsizetype n) {
    QStringList s;
    s.reserve(n);
    for (qsizetype i = 0; i < n; ++i) s << QStringLiteral("?");
    return s.join(QStringLiteral(", "));
}

// The person and every anchor, in the anchors' order (the person twice, as the anchor
// of list 1 comes first).
QVariantList idsAncore(const QString& persona, const std::vector<Ancora>& ancore) {
    QVariantList ids{persona};
    for (const Ancora& a : ancore) ids << a.id;
    return ids;
}

// The window being filled: the fill stops when it closed meanwhile.
class Bersaglio {
public:
    explicit Bersaglio(int riga) : riga_(riga), finestra_(FinestrePrincipali.Finestra(riga)) {}
    FinestraNucleo* operator->() const { return finestra_; }
    bool Viva() const { return finestra_ && FinestrePrincipali.Finestra(riga_) == finestra_; }

private:
    int riga_;
    FinestraNucleo* finestra_;
};

class Riempimento {
public:
    Riempimento(const Bersaglio& f, const QString& persona) : f_(f), persona_(persona) {}

    // False when the window closed while events ran.
    bool Figli(jet::Database& db) {
        jet::Recordset r = db.OpenRecordset(QStringLiteral(
            "SELECT Individuo.Nome, Individuo.IndiId, RelConiugi.IndiId "
            "FROM (RelConiugi INNER JOIN RelFigli ON RelConiugi.FamConiugeId = RelFigli.FamFiglioId) "
            "INNER JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId "
            "WHERE RelConiugi.IndiId = ? ORDER BY RelConiugi.OrdineConiugi, RelFigli.OrdineFigli"),
            {persona_});
        for (; !r.Eof(); r.MoveNext())
            f_->AggiungiParente(0, r.Fields(1).toString(), r.Fields(0).toString(), kIconaFiglio);
        presenter().yield();
        return f_.Viva();
    }

    void Coniugi(jet::Database& db) {
        ancore_.push_back({NomeIndividuo(persona_), persona_, 1, false});
        // The spouse's own order of families first, then the person's, so that two
        // spouses each first in their own families keep the person's order.
        jet::Recordset r = db.OpenRecordset(QStringLiteral(
            "SELECT Individuo.Nome, Individuo.IndiId, RelConiugi.IndiId, Individuo.Sesso "
            "FROM (RelConiugi INNER JOIN RelConiugi AS RelConiugi_1 ON RelConiugi.FamConiugeId = RelConiugi_1.FamConiugeId) "
            "INNER JOIN Individuo ON RelConiugi_1.IndiId = Individuo.IndiId "
            "WHERE RelConiugi.IndiId = ? AND Individuo.IndiId <> RelConiugi.IndiId "
            "ORDER BY RelConiugi_1.OrdineConiugi, RelConiugi.OrdineConiugi"),
            {persona_});
        for (; !r.Eof(); r.MoveNext()) ancore_.push_back({r.Fields(0).toString(), r.Fields(1).toString(), 2, false});
    }

    void Genitori(jet::Database& db) {
        jet::Recordset r = perAncore(db, QStringLiteral(
            "SELECT RelFigli.IndiId, Individuo.IndiId, Individuo.Nome, Individuo.Sesso "
            "FROM Individuo INNER JOIN (RelConiugi INNER JOIN RelFigli ON RelConiugi.FamConiugeId = "
            "RelFigli.FamFiglioId) ON Individuo.IndiId = RelConiugi.IndiId "
            "WHERE RelFigli.IndiId IN (%1) ORDER BY RelFigli.OrdineGenitori"));
        for (; !r.Eof(); r.MoveNext()) {
            const bool dellaPersona = uguali(r.Fields(0).toString(), persona_);
            const QString sesso = r.Fields(3).toString();
            int lista = 0;
            if (uguali(sesso, QStringLiteral("M"))) lista = dellaPersona ? 3 : 5;
            else if (uguali(sesso, QStringLiteral("F"))) lista = dellaPersona ? 4 : 6;
            else continue;   // a parent of unknown sex has no list
            ancore_.push_back({r.Fields(2).toString(), r.Fields(1).toString(), lista, false});
        }
    }

    // False when the window closed while events ran.
    bool Fratelli(jet::Database& db) {
        jet::Recordset r = perAncore(db, QStringLiteral(
            "SELECT DISTINCT Individuo.Nome, Individuo.IndiId, RelFigli_1.IndiId, RelFigli.OrdineFigli "
            "FROM (Individuo INNER JOIN RelFigli ON Individuo.IndiId = RelFigli.IndiId) "
            "INNER JOIN RelFigli AS RelFigli_1 ON RelFigli.FamFiglioId = RelFigli_1.FamFiglioId "
            "WHERE RelFigli_1.IndiId IN (%1) ORDER BY RelFigli.OrdineFigli"));
        for (; !r.Eof(); r.MoveNext()) {
            const QString figlio = r.Fields(1).toString();
            const QString ancoraId = r.Fields(2).toString();
            Ancora* ancora = nullptr;
            for (Ancora& a : ancore_)
                if (uguali(a.id, ancoraId)) {
                    ancora = &a;
                    break;
                }
            if (!ancora) continue;
            ancora->trovata = true;
            const bool stesso = uguali(figlio, ancoraId);
            Aggiungi(ancora->lista, figlio, r.Fields(0).toString(), stesso);
        }
        presenter().yield();
        return f_.Viva();
    }

    // The anchors that are nobody's child come after the rows of their lists.
    void AncoreSole() {
        for (const Ancora& a : ancore_)
            if (!a.trovata) Aggiungi(a.lista, a.id, a.nome, true);
    }

    void SelezionaPersona() {
        if (rigaPersona_ >= 0) f_->SelezionaParente(1, rigaPersona_);
    }

private:
    // The rows of a statement whose "IN (%1)" takes the person and every anchor so far,
    // one bound value each.
    jet::Recordset perAncore(jet::Database& db, const QString& sql) const {
        const QVariantList ids = idsAncore(persona_, ancore_);
        return db.OpenRecordset(sql.arg(segnaposti(ids.size())), ids);
    }

    // A row whose ID the list holds already is skipped whole.
    void Aggiungi(int lista, const QString& id, const QString& nome, bool ancora) {
        const int icona = !ancora ? kIconaFratello : lista == 1 ? kIconaPersona : kIconaAncora;
        if (!f_->AggiungiParente(lista, id, nome, icona)) return;
        if (ancora && lista == 1) rigaPersona_ = f_->RigheLista(1) - 1;
    }

    const Bersaglio& f_;
    QString persona_;
    std::vector<Ancora> ancore_;
    int rigaPersona_ = -1;
};

}  // namespace

// The window's archive, open again when the events run meanwhile opened another one;
// nullptr (EsitoAnnullato 1) when it cannot be opened.
static jet::DatabasePtr archivioFinestra(const QString& archivio) {
    if (!ApriData(archivio)) return nullptr;
    ArchivioAperto();
    return DbArchivio;
}

void PrincipaleRiempi(const QString& personaData) {
    // A copy: the fill lets events run, which may change what the caller passed.
    const QString persona = personaData;
    const int riga = IndicePrincipale;
    const Bersaglio finestra(riga);
    const auto* voce = FinestrePrincipali.Voce(riga);
    if (!finestra.Viva() || !voce) return;
    Riempimento r(finestra, persona);
    try {
        // The window's own archive, through the store's opening and upgrade check: when
        // it cannot be opened the lists stay empty rather than show another archive.
        const QString archivio = voce->archivio;
        jet::DatabasePtr db = archivioFinestra(archivio);
        if (!db) return;
        RegistraCronologia(persona, QString());
        if (!r.Figli(*db)) return;
        if (!(db = archivioFinestra(archivio))) return;
        r.Coniugi(*db);
        r.Genitori(*db);
        if (!r.Fratelli(*db)) return;
        r.AncoreSole();
        r.SelezionaPersona();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        if (finestra.Viva()) r.SelezionaPersona();
        SegnalaErrore(QStringLiteral("PrincipaleRiempi"), 0);
    }
}

void PrincipaleRiempi() { PrincipaleRiempi(IdCorrente); }

}  // namespace stirpo

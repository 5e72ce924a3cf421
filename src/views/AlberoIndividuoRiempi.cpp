#include "views/AlberoIndividuoRiempi.h"

#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "views/AlberoTagRiempi.h"
#include "windows/Condivise.h"
#include "windows/DescrizioniVoci.h"
#include "windows/IconeTag.h"
#include "windows/ImmaginiSelezione.h"

#include <array>
#include <optional>

namespace stirpo {

namespace {

const QString ProceduraIndividuo = QStringLiteral("AlberoIndividuoRiempi");
const QString ProceduraFamiglia = QStringLiteral("AlberoFamigliaRiempi");

// The step numbers of the person's error reports: where the filling was.
enum Passo { PassoInizio = 0, PassoRighe = 1, PassoConiugi = 2, PassoGenitori = 3, PassoAsso = 4, PassoAlia = 5,
             PassoFine = 6 };

// Texts 267 to 276, fetched once per interface language: a tree filled after a change
// of language speaks the new one.
struct TestiAlbero {
    QString lingua;
    std::array<QString, 10> testi;
};
std::optional<TestiAlbero> gTesti;

const QString& testo(int numero) {
    if (!gTesti || gTesti->lingua != CodiceLingua) {
        TestiAlbero t{CodiceLingua, {}};
        for (int i = 0; i < 10; ++i) t.testi[size_t(i)] = VocStr(267 + i);
        gTesti = std::move(t);
    }
    return gTesti->testi[size_t(numero - 267)];
}

// A row read by the fillers' queries: the node row, and the column after the joined name
// (the person's sex, or the kind of a parent-family link).
struct RigaLetta {
    RigaNodo riga;
    QVariant altro;
};

// Every query of these fillers selects the same columns in the same order: the record
// the row belongs to, TagTipo, TagProp, TagKey, TagTesto, TagData1, TagData2, TagNota, the
// tag's name, a person's name and one more column.
const QString ColonneRighe = QStringLiteral(
    "Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, Dati.TagData1, Dati.TagData2, Dati.TagNota, Tags.%1");

std::vector<RigaLetta> leggi(const QString& sql, const QString& id) {
    std::vector<RigaLetta> righe;
    auto st = DbArchivio->Prepare(sql.arg(ColonnaNomeTag()));
    st->bind(0, id);
    while (st->step()) {
        RigaLetta l;
        l.riga = LeggiRigaNodo(*st);
        l.riga.nomePersona = st->value(9);
        l.altro = st->value(10);
        righe.push_back(std::move(l));
    }
    return righe;
}

bool archivioPronto() {
    return ApriData(QString()) && !ArchivioCorrente.isEmpty() && DbArchivio && DbArchivio->isOpen();
}

void segnala(const std::exception& e, const QString& procedura, int passo) {
    ImpostaErrore(e);
    SegnalaErrore(procedura, passo);
}

QString testoSesso(const QVariant& sesso) {
    const QString s = TestoDaValore(sesso);
    if (s.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0) return testo(268);
    if (s.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0) return testo(269);
    return testo(270);
}

QString testoFamigliaGenitori(const QVariant& tipoFam) {
    const QString t = TestoDaValore(tipoFam);
    if (t.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) return testo(272);
    if (t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) return testo(273);
    if (t.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0) return testo(274);
    return testo(275);
}

bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The person's own rows: ASSO and ALIA name the person they point to.
bool valorePersona(const RigaNodo& r, QString& valore) {
    if (!uguali(r.tipo, QLatin1String("ASSO")) && !uguali(r.tipo, QLatin1String("ALIA"))) return false;
    valore = r.testo.isNull() ? QStringLiteral("Errore!") : NomeIndividuo(r.testo.toString());
    return true;
}

// The families of one kind, each under a top node of its own; false when the filling is
// to stop.
bool sezioneFamiglie(RiempimentoAlbero& f, const QString& sql, const QString& id, bool genitori) {
    std::vector<RigaLetta> righe;
    try {
        righe = leggi(sql, id);
    } catch (const std::exception& e) {
        segnala(e, ProceduraIndividuo, f.modo().passo);
        return f.valida();
    }
    QString famiglia;
    for (const RigaLetta& l : righe) {
        if (l.riga.id != famiglia) {
            famiglia = l.riga.id;
            const QString titolo = genitori ? testoFamigliaGenitori(l.altro) : testo(271);
            f.Aggiungi(QString(), famiglia, titolo, QStringLiteral("FAM"), 7);
        }
        if (!f.AggiungiRiga(l.riga)) return false;
    }
    return f.valida();
}

// The persons whose rows of one tag point to this person, under a block node.
bool sezioneRimandi(RiempimentoAlbero& f, const QString& tag, const QString& titolo, const QString& id) {
    std::vector<std::pair<QString, QString>> persone;
    try {
        auto st = DbArchivio->Prepare(QStringLiteral(
            "SELECT Dati.TagIndiId, Individuo.Nome FROM Dati INNER JOIN Individuo ON Dati.TagIndiId = "
            "Individuo.IndiId WHERE Dati.TagTipo = ? AND Dati.TagTesto = ? ORDER BY Individuo.Nome"));
        st->bind(0, tag);
        st->bind(1, id);
        while (st->step()) persone.emplace_back(st->text(0), st->text(1));
    } catch (const std::exception& e) {
        segnala(e, ProceduraIndividuo, f.modo().passo);
        return f.valida();
    }
    if (persone.empty()) return f.valida();
    f.Aggiungi(QString(), tag, titolo, tag, 6);
    const int icona = IconaTag(QStringLiteral("NAME"));
    for (const auto& [altro, nome] : persone) {
        AlberoTag* a = f.albero();
        if (!a) return false;
        // The running count only makes the key unique: one person may point here twice.
        const QString chiave = altro + SeparatoreChiave + QString::number(a->NumeroNodi());
        f.Aggiungi(tag, chiave, nome, QStringLiteral("INDI"), icona);
        if (!f.Cedi()) return false;
    }
    return f.valida();
}

// The person's own rows under the root: name, sex and every row of Dati; the selection
// names the person meanwhile, unless the tree is only renewed. False when the filling is
// to stop.
bool sezionePersona(RiempimentoAlbero& f, AlberoTag* albero, const QString& id, QString& nome, bool rinnovo) {
    f.modo().passo = PassoRighe;
    std::vector<RigaLetta> proprie;
    bool letta = false;
    try {
        proprie = leggi(QStringLiteral("SELECT Individuo.IndiId, ") + ColonneRighe +
                            // Joined left to right: a nested join would be built over every row of Dati.
                            QStringLiteral(", Individuo.Nome, Individuo.Sesso FROM (Individuo LEFT JOIN Dati ON "
                                           "Dati.TagIndiId = Individuo.IndiId) LEFT JOIN Tags ON Dati.TagTipo = "
                                           "Tags.TagId WHERE Individuo.IndiId = ? ORDER BY Dati.TagKey"),
                        id);
        letta = true;
    } catch (const std::exception& e) {
        albero->MostraAlbero(true);
        segnala(e, ProceduraIndividuo, PassoRighe);
        if (!f.valida()) return false;
    }
    // A person deleted meanwhile has no name and sex to show; the selection still names
    // the record the root stands for.
    nome = proprie.empty() ? QString() : TestoDaValore(proprie.front().riga.nomePersona);
    if (!rinnovo) {
        CambiaSelezione({.riga = id});
        if (FinestraDomo) FinestraDomo->ScriviPannello(3, id);
        CambiaSelezione({.didascalia = nome});
    }
    if (!letta || proprie.empty()) return true;
    f.Aggiungi(id, id + SeparatoreChiave + QStringLiteral("10000000"), testo(267) + nome, QStringLiteral("NAME"),
               IconaTag(QStringLiteral("NAME")));
    f.Aggiungi(id, id + SeparatoreChiave + QStringLiteral("20000000"), testoSesso(proprie.front().altro),
               QStringLiteral("SEX"), IconaTag(QStringLiteral("SEX")));
    if (!f.Cedi()) return false;
    if (proprie.front().riga.prop.isNull()) return true;
    for (RigaLetta& l : proprie) {
        // The row belongs to the person as the archive spells his ID.
        l.riga.id = id;
        l.riga.nomePersona = QVariant();
        if (!f.AggiungiRiga(l.riga)) return false;
    }
    return true;
}

// The families the person is a spouse in, then those he is a child of. The families'
// rows name the persons their HUSB, WIFE and CHIL rows point to.
bool sezioniFamiglie(RiempimentoAlbero& f, const QString& id) {
    f.modo().valoreProprio = nullptr;
    f.modo().personeUnite = true;
    f.modo().passo = PassoConiugi;
    if (!sezioneFamiglie(f,
                         QStringLiteral("SELECT RelConiugi.FamConiugeId, ") + ColonneRighe +
                             QStringLiteral(", Individuo.Nome, NULL FROM ((RelConiugi INNER JOIN Dati ON "
                                            "RelConiugi.FamConiugeId = Dati.TagIndiId) LEFT JOIN Tags ON Dati.TagTipo "
                                            "= Tags.TagId) LEFT JOIN Individuo ON Dati.TagTesto = Individuo.IndiId "
                                            "WHERE RelConiugi.IndiId = ? ORDER BY RelConiugi.OrdineConiugi, "
                                            "Dati.TagIndiId, Dati.TagKey"),
                         id, false))
        return false;
    f.modo().passo = PassoGenitori;
    f.modo().contestoIcona = QStringLiteral("famgen");
    return sezioneFamiglie(f,
                           QStringLiteral("SELECT RelFigli.FamFiglioId, ") + ColonneRighe +
                               QStringLiteral(", Individuo.Nome, RelFigli.TipoFamId FROM ((RelFigli INNER JOIN Dati ON "
                                              "RelFigli.FamFiglioId = Dati.TagIndiId) LEFT JOIN Tags ON Dati.TagTipo = "
                                              "Tags.TagId) LEFT JOIN Individuo ON Dati.TagTesto = Individuo.IndiId "
                                              "WHERE RelFigli.IndiId = ? ORDER BY RelFigli.OrdineGenitori, "
                                              "Dati.TagIndiId, Dati.TagKey"),
                           id, true);
}

// The groups the person belongs to, then the tree is shown with its root selected and,
// unless the tree is only renewed, the picture strip follows the person.
void concludiPersona(RiempimentoAlbero& f, const QString& id, const QString& nome, bool rinnovo) {
    f.modo().passo = PassoFine;
    try {
        AlberoGruppoRiempi(id, f.riga(), [&f] { return f.Cedi(); });
    } catch (const std::exception& e) {
        segnala(e, ProceduraIndividuo, PassoFine);
    }
    AlberoTag* a = f.albero();
    if (!a) return;
    a->SelezionaRadice();
    if (!rinnovo) FormAttiva = Vista::Albero;
    f.Concludi();
    a->MostraAlbero(true);
    if (rinnovo) return;
    // The strip follows the person chosen above, whatever happened meanwhile.
    CambiaSelezione({.riga = id, .didascalia = nome});
    MostraImmaginiSelezione();
}

// The person id in the tree of row riga; a renewal records no visit and leaves the
// program's selection and the picture strip alone.
void riempiIndividuo(int riga, const QString& id, bool rinnovo) {
    if (!archivioPronto()) return;
    ModoRiempimento modo{ProceduraIndividuo};
    modo.contestoIcona = QString();
    modo.valoreProprio = valorePersona;
    RiempimentoAlbero f(riga, modo);
    if (!f.avviato()) return;
    if (!rinnovo) RegistraCronologia(id, QString());
    AlberoTag* albero = f.albero();
    albero->MostraAlbero(false);
    f.Aggiungi(QString(), id, id, QStringLiteral("INDI"), 6);

    QString nome;
    if (!sezionePersona(f, albero, id, nome, rinnovo)) return;
    if (!sezioniFamiglie(f, id)) return;
    f.modo().contestoIcona = QString();
    f.modo().passo = PassoAsso;
    if (!sezioneRimandi(f, QStringLiteral("ASSO"), testo(276), id)) return;
    f.modo().passo = PassoAlia;
    if (!sezioneRimandi(f, QStringLiteral("ALIA"), QStringLiteral("Alias:"), id)) return;
    concludiPersona(f, id, nome, rinnovo);
}

// The family id in the tree of row riga, as riempiIndividuo.
void riempiFamiglia(int riga, const QString& id, bool rinnovo) {
    if (!ApriData(QString())) return;
    AlberoTag* albero = nullptr;
    quint64 generazione = 0;
    {
        ModoRiempimento modo{ProceduraFamiglia};
        modo.sogliaTestoLungo = InizioTestoLungo;
        modo.personeUnite = true;
        modo.iconaConValore = false;
        modo.contestoIcona = QString();
        RiempimentoAlbero f(riga, modo);
        if (!f.avviato()) return;
        albero = f.albero();
        generazione = albero->Generazione();
        if (!rinnovo) RegistraCronologia(id, QString());
        std::vector<RigaLetta> righe;
        try {
            righe = leggi(QStringLiteral("SELECT Dati.TagIndiId, ") + ColonneRighe +
                              QStringLiteral(", Individuo.Nome, NULL FROM (Dati LEFT JOIN Tags ON Dati.TagTipo = "
                                             "Tags.TagId) LEFT JOIN Individuo ON Dati.TagTesto = Individuo.IndiId "
                                             "WHERE Dati.TagIndiId = ? ORDER BY Dati.TagKey"),
                          id);
        } catch (const std::exception& e) {
            // Rows that cannot be read: the family shows as one without rows.
            segnala(e, ProceduraFamiglia, 0);
        }
        if (!righe.empty()) f.Aggiungi(QString(), id, id, QStringLiteral("FAM"), 7);
        for (const RigaLetta& l : righe)
            if (!f.AggiungiRiga(l.riga)) return;
        try {
            AlberoGruppoRiempi(id, f.riga(), [&f] { return f.Cedi(); });
        } catch (const std::exception& e) {
            segnala(e, ProceduraFamiglia, 0);
        }
        if (!f.valida()) return;
        f.Concludi();
        if (albero->NumeroNodi() > 0) {
            albero->SelezionaRadice();
            if (!rinnovo) MostraImmaginiSelezione();
            return;
        }
    }
    // Closed once the filling has let go of the tree, and only if it is still the
    // window that was filled.
    if (FinestreAlbero.Finestra(riga) == albero && albero->Generazione() == generazione) albero->Chiudi();
}

}  // namespace

void AlberoIndividuoRiempi(const QString& radice) { riempiIndividuo(IndiceLavoro, radice, false); }

void AlberoFamigliaRiempi(const QString& radice) { riempiFamiglia(IndiceLavoro, radice, false); }

void AlberoIndividuoRinnova(int riga, const QString& id) { riempiIndividuo(riga, id, true); }

void AlberoFamigliaRinnova(int riga, const QString& id) { riempiFamiglia(riga, id, true); }

}  // namespace stirpo

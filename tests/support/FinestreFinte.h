#pragma once
// Recording doubles of the windows the record store reaches through src/windows: each
// keeps its content in plain members and records what it was asked to do.

#include "store/Finestre.h"
#include "windows/Finestre.h"

#include <QMap>
#include <QStringList>
#include <QTextDocument>
#include <QVector>
#include <deque>
#include <optional>

namespace stirpo::test {

using RigaAlbero = RigaRegistrata<AlberoTag, CampiAlbero>;
using RigaPrincipale = RigaRegistrata<FinestraNucleo, CampiPrincipale>;
using RigaRelazione = RigaRegistrata<FinestraRelazione, CampiRelazione>;
using RigaAnteprima = RigaRegistrata<AnteprimaConCursori, CampiAnteprima>;

class AlberoFinto : public AlberoTag {
public:
    // Tells every closing of a test tree (tests set it and empty it again).
    static inline std::function<void(AlberoTag*)> chiusure;
    void Chiudi() override {
        if (chiusure) chiusure(this);
    }
    struct Nodo {
        QString genitore, chiave, testo, tag;
        int immagine = 0;
    };
    bool inUso = true;
    int vista = 43;
    QString selezionata;          // key of the selected node
    QString radice;               // text of the root above it
    int nodiIniziali = 0;         // nodes the tree held before the test
    QVector<Nodo> nodi;           // nodes added
    int mostraUltimo = 0;

    bool InUso() const override { return inUso; }
    int Vista() const override { return vista; }
    QString ChiaveSelezionata() const override { return selezionata; }
    QString TestoRadice() const override { return radice; }
    int NumeroNodi() const override { return nodiIniziali + int(nodi.size()); }
    void AggiungiNodo(const QString& genitore, const QString& chiave, const QString& testo, const QString& tag,
                      int immagine) override {
        nodi.push_back({genitore, chiave, testo, tag, immagine});
    }
    void MostraUltimoNodo() override { ++mostraUltimo; }
    bool EsisteNodo(const QString& chiave) const override {
        for (const Nodo& n : nodi)
            if (n.chiave.compare(chiave, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    int radiceSelezionata = 0;    // SelezionaRadice calls
    void SelezionaRadice() override { ++radiceSelezionata; }
    bool riempimento = false;
    quint64 generazione = 0;
    bool InRiempimento() const override { return riempimento; }
    void ImpostaRiempimento(bool si) override { riempimento = si; }
    quint64 Generazione() const override { return generazione; }
    // The selected node as the selection reads it.
    QString tagSel, testoSel, primoNodo, chiaveGenitore, tagGenitore;
    bool selPrimo = false, selRadice = false;
    bool fratelliUguali = false, haGenitore = false, genitoreRadice = false, genitorePrimo = false;
    QString tagPrimoNodo;
    bool FratelliEstremiUguali() const override { return fratelliUguali; }
    bool HaGenitore() const override { return haGenitore; }
    bool GenitoreAllaRadice() const override { return genitoreRadice; }
    bool GenitorePrimo() const override { return genitorePrimo; }
    QString TagPrimoNodo() const override { return tagPrimoNodo; }
    QString TagSelezionato() const override { return tagSel; }
    QString TestoSelezionato() const override { return testoSel; }
    QString TestoPrimoNodo() const override { return primoNodo; }
    bool SelezionatoPrimo() const override { return selPrimo; }
    bool SelezionatoAllaRadice() const override { return selRadice; }
    QString ChiaveGenitore() const override { return chiaveGenitore; }
    QString TagGenitore() const override { return tagGenitore; }
};

class ElencoFinto : public ElencoRecord {
public:
    struct Riga {
        QString chiave;
        QStringList colonne;
    };
    QString archivio;
    bool visibile = true;
    QVector<Riga> righe;
    int selezionata = -1;
    QVector<bool> pulsanti = QVector<bool>(12, true);   // toolbar buttons by number
    QVector<int> modiPulsanti;                          // every Pulsanti call
    int disattivazioni = 0;

    // Adds a row with its columns (tests' set-up).
    void riga(const QString& chiave, const QStringList& colonne = {});
    QString colonna(const QString& chiave, int colonna) const;

    QString Archivio() const override { return archivio; }
    void ImpostaArchivio(const QString& a) override { archivio = a; }
    void Svuota() override { righe.clear(); }
    QVector<bool> ordinamenti;                          // every Ordinamento call
    void Ordinamento(bool attivo) override { ordinamenti << attivo; }
    bool Visibile() const override { return visibile; }
    int NumeroRighe() const override { return int(righe.size()); }
    int RigaSelezionata() const override { return selezionata; }
    int RigaDaChiave(const QString& chiave) const override;
    QString Testo(int riga, int colonna) const override;
    void ImpostaTesto(int riga, int colonna, const QString& testo) override;
    int AggiungiRiga(const QString& chiave) override;
    void RimuoviRiga(int riga) override;
    void SelezionaRiga(int riga) override { selezionata = riga; }
    bool PulsanteAbilitato(int pulsante) const override { return pulsanti.value(pulsante); }
    void Pulsanti(int modo) override { modiPulsanti << modo; }
    void Disattiva() override { ++disattivazioni; }
    bool inRiempimento = false;
    bool ElencoInRiempimento() const override { return inRiempimento; }
    // The header: captions by column, display positions (a column missing here stands
    // where its number says), tooltips by button, the hint box; and the days kept by
    // date cells, by row key and column.
    QMap<int, QString> intestazioni;
    QMap<int, int> posizioni;
    QMap<int, QString> suggerimenti;
    QString testo1;
    QMap<QPair<QString, int>, std::optional<double>> giorni;
    int NumeroColonne() const override { return intestazioni.isEmpty() ? 0 : intestazioni.lastKey() + 1; }
    QString Intestazione(int c) const override { return intestazioni.value(c); }
    void ImpostaIntestazione(int c, const QString& t) override { intestazioni[c] = t; }
    int PosizioneColonna(int c) const override { return posizioni.value(c, c); }
    void ImpostaSuggerimento(int p, const QString& t) override { suggerimenti[p] = t; }
    void ImpostaTesto1(const QString& t) override { testo1 = t; }
    void ImpostaData(int r, int c, std::optional<double> giorno) override {
        ImpostaTesto(r, c, TestoDataElenco(giorno));
        giorni[{righe[r].chiave, c}] = giorno;
    }
};

// The tag dictionary: the tag of its selected row and the state of its "EVENTO" button.
class DizionarioFinto : public DizionarioTag {
public:
    std::optional<QString> tag;   // none: no row selected
    struct Evento {
        bool abilitato = true;
        int immagine = 0;
        bool premuto = false;
        QString suggerimento;
    } evento;
    int aggiornamenti = 0;        // PulsanteEvento calls
    QMap<int, QString> intestazioni, suggerimenti;
    std::optional<QString> TagSelezionato() const override { return tag; }
    void PulsanteEvento(bool abilitato, int immagine, bool premuto, const QString& suggerimento) override {
        evento = {abilitato, immagine, premuto, suggerimento};
        ++aggiornamenti;
    }
    void ImpostaIntestazione(int c, const QString& t) override { intestazioni[c] = t; }
    void ImpostaSuggerimento(int p, const QString& t) override { suggerimenti[p] = t; }
};

class NucleoFinto : public FinestraNucleo {
public:
    QVector<int> svuotate;
    void SvuotaLista(int indice) override { svuotate << indice; }
    QMap<int, int> righe;         // rows of each list
    int RigheLista(int indice) const override { return righe.value(indice); }
};

class RelazioneFinta : public FinestraRelazione {
public:
    struct Intestazione {
        QString testo;
        int dimensione, rientro, allineamento;
    };
    QVector<Intestazione> intestazioni;
    QString testo;                // everything written, in order
    void AggiungiRiga(const QString& t, int dimensione, int rientro, int allineamento) override;
    void InserisciTesto(const QString& t) override { testo += t; }
    // The rich-text box: AggiungiRiga also writes its heading here, at the end, in its
    // size and alignment (0 left, 1 right, 2 centred, as the box counts them after the
    // caller's + 2).
    QTextDocument documento;
    QTextCursor cursore{&documento};
    QTextDocument* Documento() override { return &documento; }
    QTextCursor Selezione() const override { return cursore; }
    void ImpostaSelezione(const QTextCursor& c) override { cursore = c; }
};

class ListaVociFinta : public ListaVoci {
public:
    struct Voce {
        QString testo, tag;
        int icona = 0;
        QStringList colonne = QStringList(6);
    };
    QVector<Voce> voci;
    int selezionata = 0;
    QVector<bool> ordinamenti;    // every Ordinamento call

    int NumeroVoci() const override { return int(voci.size()); }
    int VoceSelezionata() const override { return voci.isEmpty() ? -1 : selezionata; }
    QString Testo(int v) const override { return voci[v].testo; }
    QString Tag(int v) const override { return voci[v].tag; }
    int Icona(int v) const override { return voci[v].icona; }
    QString Colonna(int v, int c) const override { return voci[v].colonne.value(c); }
    void ImpostaColonna(int v, int c, const QString& t) override { voci[v].colonne[c] = t; }
    void Ordinamento(bool attivo) override { ordinamenti << attivo; }
    QVector<bool> spunte;         // Checked marks by row
    int AggiungiRiga(const QString& testo, int icona, const QString& tag) override {
        voci.push_back({testo, tag, icona});
        spunte.resize(voci.size());
        return int(voci.size()) - 1;
    }
    void SelezionaRiga(int v) override { selezionata = v; }
    bool RigaSpuntata(int v) const override { return spunte.value(v); }
    void SpuntaRiga(int v, bool s) override {
        spunte.resize(voci.size());
        if (v >= 0 && v < spunte.size()) spunte[v] = s;
    }
};

// Answers each opening from a script: the family chosen (none for a new family: the
// person asked about comes back) and its kind, or a cancellation; records who was asked
// about and with which options.
class SceltaRelazioniFinta : public SceltaRelazioni {
public:
    struct Risposta {
        QString famiglia;
        quint8 tipoNucleo = 0;
        bool annulla = false;
        quint8 opzione = 0;       // the option answered with: 1 the row (famiglia) chosen
    };
    struct Richiesta {
        QString persona;
        bool famiglieConiuge, genitoreSingolo;
        quint8 codiceRelazione = 0;
        ChiamanteRelazioni chiamante = ChiamanteRelazioni::Altro;
        QString famiglia;
    };
    std::deque<Risposta> risposte;
    QVector<Richiesta> richieste;
    RelazioneScelta Scegli(const QString& persona, OpzioniRelazioni opzioni) override;
};

class DialogoNomeFinto : public DialogoNome {
public:
    int sesso = 0;                // the option chosen: 0 undefined, 1 male, 2 female
    bool abilitato = true;
    int scaricato = 0;
    bool Opzione(int indice) const override { return indice == sesso; }
    bool Abilitato() const override { return abilitato; }
    void Scarica() override { ++scaricato; }
};

class EditorFinto : public FinestraEditor {
public:
    GenereFinestra genere = Editor(TipoRecord::Indi);
    QString sesso;
    bool visibile = true;
    GenereFinestra Genere() const override { return genere; }
    bool Visibile() const override { return visibile; }
    QString SessoMostrato() const override { return sesso; }
    // The active control, the entries at ListIndex and the Tags of List1(i), the tag
    // lists, the labels and the selected tab.
    QString controllo;
    int indice = -1;
    QMap<int, QString> voci, tagList1, label3;
    QMap<int, ListaVoci*> listView1, listView2;
    int scheda = 0;
    QString ControlloAttivo() const override { return controllo; }
    int IndiceControlloAttivo() const override { return indice; }
    QString VoceList1(int i) const override { return voci.value(i); }
    QString TagList1(int i) const override { return tagList1.value(i); }
    QString Label3(int i) const override { return label3.value(i); }
    QString label5;   // the record the editor shows
    QString Label5() const override { return label5; }
    ListaVoci* ListView1(int i) override { return listView1.value(i); }
    ListaVoci* ListView2(int i) override { return listView2.value(i); }
    int SchedaSelezionata() const override { return scheda; }
};

// A browsing window that counts its lay-outs and focus requests.
template <typename Interfaccia>
class VistaFinta : public Interfaccia {
public:
    int disposizioni = 0;
    int fuochi = 0;
    bool abilitata = true;
    void Disponi() override { ++disposizioni; }
    bool DaiFuoco() override {
        ++fuochi;
        return true;
    }
    bool Abilitata() const override { return abilitata; }
};

// The main window: what it was asked, in order, in diario ("abilita 0", "fuoco 6",
// "pulsante 18 0", "menu 1 0", "pannello 3 ", "arrangia").
class PrincipaleFinto : public FinestraPrincipale {
public:
    bool visibile = true;
    bool abilitata = true;
    int scheda = 0;
    QVector<int> pannelliNascosti;    // side-panel controls hidden (4, 6, 7)
    QVector<int> senzaFuoco;          // side-panel controls that cannot take the focus
    QMap<int, bool> pulsanti;         // toolbar buttons by number
    QMap<int, bool> menu;             // by FinestraPrincipale::Menu
    QStringList diario;

    bool Visibile() const override { return visibile; }
    bool Abilitata() const override { return abilitata; }
    void Abilita(bool a) override {
        abilitata = a;
        diario << QStringLiteral("abilita %1").arg(a);
    }
    bool PannelloVisibile(int p) const override { return !pannelliNascosti.contains(p); }
    bool FuocoPannello(int p) override {
        if (senzaFuoco.contains(p)) return false;
        diario << QStringLiteral("fuoco %1").arg(p);
        return true;
    }
    int SchedaPrincipale() const override { return scheda; }
    void AbilitaPulsante(int n, bool a) override {
        pulsanti[n] = a;
        diario << QStringLiteral("pulsante %1 %2").arg(n).arg(a);
    }
    void AbilitaMenu(Menu m, bool a) override {
        menu[int(m)] = a;
        diario << QStringLiteral("menu %1 %2").arg(int(m)).arg(a);
    }
    QMap<int, QString> pannelli;      // what each status panel shows
    void ScriviPannello(int n, const QString& t) override {
        pannelli[n] = t;
        diario << QStringLiteral("pannello %1 %2").arg(n).arg(t);
    }
    QString TestoPannello(int n) const override { return pannelli.value(n); }
    void ArrangiaFinestre() override { diario << QStringLiteral("arrangia"); }
    QMap<QString, bool> voci;         // menu entries switched, by "matrice indice"
    void AbilitaVoce(const QString& m, int i, bool a) override {
        voci[QStringLiteral("%1 %2").arg(m).arg(i)] = a;
        diario << QStringLiteral("voce %1 %2 %3").arg(m).arg(i).arg(a);
    }
    // The status bar and the progress bar that takes its place.
    bool barraStatoScelta = true;     // the View menu's "Barra di stato" is ticked
    bool barraStato = true;
    bool avanzamento = false;
    double massimo = 0;
    double valore = 0;
    bool BarraStatoScelta() const override { return barraStatoScelta; }
    void MostraBarraStato(bool m) override { barraStato = m; }
    void MostraAvanzamento(bool m) override { avanzamento = m; }
    void MassimoAvanzamento(double m) override { massimo = m; }
    QVector<double> valori;           // every value the bar was given, in order
    void ValoreAvanzamento(double v) override {
        valore = v;
        valori << v;
    }
};

}  // namespace stirpo::test

#include "windows/Selezione.h"

#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

bool iniziaCon(const QString& s, QChar c) { return s.startsWith(c, Qt::CaseInsensitive); }
bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A numeric key: a number stored as such, not a text.
bool numerica(const Variante& v) {
    if (!v.haValore()) return false;
    const auto t = v.valore().typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Short || t == QMetaType::Double;
}

void leggiAlbero() {
    if (AlberiAperti != 1) return;
    AlberoTag* a = AlberoAttivo();
    if (!a || !a->InUso()) return;
    const QString chiave = a->ChiaveSelezionata();
    const QString tag = a->TagSelezionato();
    const QString testo = a->TestoSelezionato();
    const bool primo = a->SelezionatoPrimo();
    const bool grafico = FonteSelezione == 2 || FonteSelezione == 3;

    // Read the key's number before anything changes, so a bad key leaves all as it was.
    const int sep = chiave.indexOf(QStringLiteral("!!"));
    qint32 numero = 0;
    if (!grafico && sep >= 0) {
        bool ok = false;
        numero = chiave.mid(sep + 2).toInt(&ok);
        if (!ok) {
            ImpostaErrore(13, QStringLiteral("Type mismatch"));
            SegnalaErrore(QStringLiteral("LeggiSelezione"), 0);
            return;
        }
    }

    if (chiave.contains(QLatin1Char('_')) || chiave.isEmpty() || chiave.startsWith(QLatin1Char(',')))
        IdCorrente = tag;
    else if (VoceAzioneSuScelta != 94)
        IdCorrente = chiave;
    if (grafico) {
        TagCorrente = QStringLiteral("INDI");
        IdCollegato = tag;
    } else {
        TagCorrente = tag;
    }
    ChiaveCorrente = Variante(chiave);
    NomeCorrente = testo;
    if (grafico) {
        const QString prefisso = VocStr(509);
        if (!prefisso.isEmpty() && NomeCorrente.startsWith(prefisso, Qt::CaseInsensitive))
            NomeCorrente = NomeCorrente.mid(prefisso.size());
        SelezioneRecord = primo;
        return;
    }
    const QString radice = a->TestoPrimoNodo();
    NomeNonPersona = uguali(TagCorrente, QStringLiteral("NAME")) &&
                             (iniziaCon(radice, QLatin1Char('M')) || iniziaCon(radice, QLatin1Char('R')))
                         ? 1
                         : 0;
    if (sep >= 0) {
        IdCorrente = chiave.left(sep);
        ChiaveCorrente = Variante(numero);
    } else if (!primo) {
        ChiaveCorrente = Variante(QVariant::fromValue<qint16>(0));
    }
    if (ChiaveCorrente.valore().typeId() != QMetaType::QString) {
        const QString k = ChiaveCorrente.toString();
        if (iniziaCon(IdCorrente, QLatin1Char('I')) &&
            (k == QLatin1String("10000000") || k == QLatin1String("20000000"))) {
            SelezioneRecord = true;
            NodoCorrente = 0;
        } else {
            SelezioneRecord = false;
            NodoCorrente = -3;
        }
    } else {
        SelezioneRecord = primo;
        NodoCorrente = 0;
    }
}

void leggiElenco() {
    NodoCorrente = -1;
    ElencoRecord* e = nullptr;
    int tipo = TipoRecordCorrente;
    e = ElencoCaricato(tipo);
    if (!e || e->ElencoInRiempimento() || e->NumeroRighe() == 0) return;
    const int r = e->RigaSelezionata();
    if (r < 0) return;
    if (tipo == 9) {
        NomeCorrente = e->Testo(r, 0) + QLatin1Char('/') + e->Testo(r, 1);
        IdCorrente = e->Testo(r, 2);
    } else if (tipo == 10) {
        NomeCorrente = e->Testo(r, 0) + QStringLiteral(" e ") + e->Testo(r, 1);
        IdCorrente = e->Testo(r, 4);
    } else if (tipo == 4) {
        NomeCorrente = e->Testo(r, 0) + QStringLiteral(" in data ") + e->Testo(r, 1);
        IdCorrente = e->Testo(r, 2);
    } else {
        NomeCorrente = e->Testo(r, 0);
        IdCorrente = e->Testo(r, 1);
    }
}

// The text of the selected row of a tag list, or nothing when it has none.
bool testoLista(ListaVoci* l, int colonna, QString* out) {
    if (!l || l->NumeroVoci() == 0) return false;
    const int v = l->VoceSelezionata();
    if (v < 0) return false;
    *out = colonna == 0 ? l->Testo(v) : l->Colonna(v, colonna);
    return true;
}

// The value the calling editor C gives for a new editor.
bool valoreDaEditore(QString* out) {
    if (FormEditor.size() < 2) return false;
    FinestraEditor* c = FormEditor[FormEditor.size() - 2];
    if (!c) return false;
    const QString nome = c->Nome();
    const QString controllo = c->ControlloAttivo();
    const int i = c->IndiceControlloAttivo();
    if (uguali(nome, QStringLiteral("fmHead")) || uguali(nome, QStringLiteral("fmSubn"))) {
        *out = c->Label3(i);
        return true;
    }
    if (uguali(nome, QStringLiteral("fmSour"))) {
        *out = i == 3 ? IdCorrente : c->VoceList1(i);
        return true;
    }
    if (uguali(nome, QStringLiteral("fmIndi"))) {
        if (uguali(controllo, QStringLiteral("Command1")) || uguali(controllo, QStringLiteral("List1"))) {
            *out = i == 9 ? c->TagList1(9) : c->VoceList1(i);
            return true;
        }
        if (uguali(controllo, QStringLiteral("ListView2")) || uguali(controllo, QStringLiteral("Command4"))) {
            if (i == 0) return testoLista(c->ListView2(0), 2, out);
            if (i == 1 || i == 2) return testoLista(c->ListView2(i), 1, out);
            return false;
        }
        return testoLista(c->ListView1(0), 0, out);
    }
    if (uguali(nome, QStringLiteral("fmEvento")) || uguali(nome, QStringLiteral("fmFam")))
        return testoLista(c->ListView1(0), 0, out);
    if (uguali(nome, QStringLiteral("fmGroup"))) {
        const int scheda = c->SchedaSelezionata();
        if (scheda == 2) {
            if (uguali(controllo, QStringLiteral("List1"))) {
                *out = c->VoceList1(i);
                return true;
            }
            return testoLista(c->ListView1(0), 0, out);
        }
        if (scheda == 3) return testoLista(c->ListView2(0), 0, out);
        return false;
    }
    *out = c->VoceList1(i);
    return true;
}

}  // namespace

QString StringaDaNull(const Variante& v) { return v.haValore() ? v.toString() : QString(); }

void LeggiSelezione() {
    switch (TipoFinestraAttiva) {
    case 1:
        IdCorrente = SelezioneScelta[0];
        NomeCorrente = SelezioneScelta[1];
        SelezioneRecord = false;
        break;
    case 2: leggiAlbero(); break;
    case 0:
    case 7: leggiElenco(); break;
    default: break;
    }
}

QString IdSelezionato() {
    switch (StatoAttivazione) {
    case 0:
        if (TipoRecordCorrente <= 8) {
            ElencoRecord* e = ElencoCaricato(TipoRecordCorrente);
            if (e && e->RigaSelezionata() >= 0) ChiaveLavoro = Variante(e->Testo(e->RigaSelezionata(), 1));
        }
        break;
    case 1:
        if (SelezioneRecord) {
            if (AlberoTag* a = AlberoAttivo()) ChiaveLavoro = Variante(a->ChiaveSelezionata());
        } else {
            // pending: the link-or-field check decides between IdCorrente and IdCollegato
            ChiaveLavoro = Variante(IdCollegato.isEmpty() ? IdCorrente : IdCollegato);
        }
        break;
    case 2: {
        QString v;
        if (valoreDaEditore(&v)) ChiaveLavoro = Variante(v);
        break;
    }
    case 3: ChiaveLavoro = Variante(IdCorrente); break;
    default: break;
    }
    return StringaDaNull(ChiaveLavoro);
}

}  // namespace stirpo

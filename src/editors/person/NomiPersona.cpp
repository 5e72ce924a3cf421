#include "editors/person/NomiPersona.h"

#include "store/Individui.h"
#include "store/TipiFinestre.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool separatore(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('/'); }

SessoImposto libero() { return {}; }
SessoImposto blocca() { return {0, true, false}; }
SessoImposto maschio() { return {1, true, false}; }
SessoImposto femmina() { return {2, true, false}; }
// Even boxes (the husband's, the male ancestors') are men.
SessoImposto perParita(int riquadro) { return riquadro % 2 == 0 ? maschio() : femmina(); }
// The opposite of a spouse's sex; a spouse without one leaves only the lock.
SessoImposto opposto(const QString& sesso) {
    if (uguale(sesso, "F")) return maschio();
    if (uguale(sesso, "M")) return femmina();
    return blocca();
}

SessoImposto senzaEditoreIndividuo(const ContestoNome& c) {
    if (!c.editorFamiglia && uguale(c.tagCorrente, "INDI") && c.nodoCorrente == 0) return blocca();
    if (uguale(c.tagCorrente, "NAME") && !c.chiaveCorrente.isEmpty() && c.chiaveCorrente != QLatin1String("10000000"))
        return blocca();
    if (uguale(c.tagCorrente, "HUSB") || uguale(c.tagCorrente, "WIFE")) return blocca();
    if (uguale(c.tagScelto, "MNU") || !uguale(c.tagCorrente, "INDI") || c.selezioneRecord || c.riquadro == 14)
        return libero();
    return blocca();
}

SessoImposto pulsanteNome(const ContestoNome& c) {
    if (c.righeConiugi > 0) return blocca();
    if (c.formAttiva != Elenco(TipoRecord::Indi)) return libero();
    if (c.codiceRelazione == 14 && c.modoApertura == 0) {
        if (!c.primoNodoSelezionato) return libero();
        if (uguale(c.sessoPrimoNodo, "F")) return maschio();
        if (uguale(c.sessoPrimoNodo, "M")) return femmina();
        return {0, true, true};
    }
    const size_t n = c.pila.size();
    if (n >= 3 && c.pila[n - 2] == Elenco(TipoRecord::Indi) && c.pila[n - 3] == Editor(TipoRecord::Fam)) return perParita(c.riquadro);
    return libero();
}

SessoImposto pulsanteParenti(const ContestoNome& c) {
    switch (c.indiceControllo) {
    case 1:
        return opposto(c.sesso);
    case 0:
        if (c.righeGenitori == 0 || !c.genitoreScelto) return libero();
        if (c.padreScelto.isEmpty()) return maschio();
        if (c.madreScelta.isEmpty()) return femmina();
        return libero();
    default:
        return libero();
    }
}

SessoImposto editoreAppenaAperto(const ContestoNome& c) {
    if (c.editoreSotto == Editor(TipoRecord::Fam) && c.riquadro != 14) return perParita(c.riquadro);
    if (c.editoreSotto == Editor(TipoRecord::Indi) && c.indiceParenteSotto == 1) return opposto(c.sessoSotto);
    return libero();
}

}  // namespace

QString PartiNome(const PartiDelNome& p) {
    // Blanks only between parts that hold something: no blank before or after the line.
    auto aggiungi = [](QString& dove, const QString& parte) {
        if (parte.isEmpty()) return;
        if (!dove.isEmpty()) dove += QLatin1Char(' ');
        dove += parte;
    };
    QString dati, cognome;
    aggiungi(dati, p[kNpfx].trimmed());
    aggiungi(dati, p[kGivn].trimmed());
    if (!p[kNick].trimmed().isEmpty()) aggiungi(dati, QLatin1Char('"') + p[kNick].trimmed() + QLatin1Char('"'));
    aggiungi(cognome, p[kSpfx].trimmed());
    aggiungi(cognome, p[kSurn].trimmed());
    QString riga = dati;
    aggiungi(riga, QLatin1Char('/') + cognome + QLatin1Char('/'));
    aggiungi(riga, p[kNsfx].trimmed());
    return riga;
}

PartiNomeDaScrivere PartiDaScrivere(const PartiDelNome& caricate, const PartiDelNome& attuali,
                                    const std::array<bool, 6>& conRiga) {
    PartiNomeDaScrivere parti;
    for (size_t i = 0; i < parti.size(); ++i) {
        const QString prima = caricate[i].trimmed(), ora = attuali[i].trimmed();
        if (prima == ora) continue;
        if (conRiga[i] || prima.isEmpty()) parti[i] = ora;
    }
    return parti;
}

QString SenzaBarre(QString parte) { return parte.replace(QLatin1Char('/'), QLatin1Char(' ')); }

NomeDiviso DividiNomePersona(const QString& nome) {
    NomeDiviso d;
    auto& p = d.parti;
    const qsizetype p1 = nome.indexOf(QLatin1Char('/'));
    if (p1 < 0) {
        p[kGivn] = nome;
        return d;
    }
    const QString dati = nome.left(p1).trimmed();
    const qsizetype q1 = dati.indexOf(QLatin1Char('"'));
    if (q1 < 0) {
        p[kGivn] = dati;
    } else {
        p[kGivn] = dati.left(q1);
        const qsizetype q2 = dati.indexOf(QLatin1Char('"'), q1 + 2);
        if (q2 < 0) {
            d.chiuso = false;
            return d;
        }
        p[kNick] = dati.mid(q1 + 1, q2 - q1 - 1);
    }
    const qsizetype p2 = nome.indexOf(QLatin1Char('/'), p1 + 1);
    if (p2 >= 0) {
        p[kSurn] = nome.mid(p1 + 1, p2 - p1 - 1).trimmed();
        p[kNsfx] = SenzaBarre(nome.mid(p2 + 1).trimmed());
    } else {
        p[kSurn] = nome.mid(p1 + 1).trimmed();
    }
    return d;
}

QString MaiuscoleIniziali(QString& testo) {
    bool inizio = true;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (separatore(testo[i])) {
            inizio = true;
        } else if (inizio) {
            testo[i] = testo[i].toUpper();
            inizio = false;
        }
    }
    return testo;
}

SessoImposto RegolaSesso(const ContestoNome& c) {
    if (!c.editorIndividuo && !c.elencoIndividui) return senzaEditoreIndividuo(c);
    const GenereFinestra cima = c.cima();
    if (cima == Editor(TipoRecord::Fam)) {
        if ((uguale(c.tagCorrente, "FAM") || uguale(c.tagCorrente, "INDI")) && c.riquadro != 14) return perParita(c.riquadro);
        return libero();
    }
    if (cima != Editor(TipoRecord::Indi)) return libero();
    if (uguale(c.controllo, "Command5")) return pulsanteNome(c);
    if (uguale(c.controllo, "Command4")) return pulsanteParenti(c);
    if (uguale(c.controllo, "TabStrip1") && !c.editoreSotto.Nessuna()) return editoreAppenaAperto(c);
    return libero();
}

QString CognomePreimpostato(const ContestoNome& c) {
    const GenereFinestra cima = c.cima();
    if (cima == Editor(TipoRecord::Fam)) {
        if (c.riquadro < 2 || c.riquadro > 12 || c.riquadro % 2 != 0 || !c.membroFamiglia) return {};
        QString padre = c.membroFamiglia(c.riquadro / 2 - 1);
        return CognomeDaNome(padre);
    }
    if (cima == Editor(TipoRecord::Indi) && uguale(c.controllo, "Command4") && c.indiceControllo == 2 && uguale(c.sesso, "M")) {
        QString nome = c.nome;
        return CognomeDaNome(nome);
    }
    return {};
}

}  // namespace stirpo

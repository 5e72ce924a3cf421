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

SessoImposto senzaEditoreIndividuo(const ContestoNome& c, const QString& tag) {
    if (!c.editorFamiglia && uguale(tag, "INDI") && c.nodoCorrente == 0) return blocca();
    if (uguale(tag, "NAME") && !c.chiaveCorrente.isEmpty() && c.chiaveCorrente != QLatin1String("10000000"))
        return blocca();
    if (uguale(tag, "HUSB") || uguale(tag, "WIFE")) return blocca();
    if (uguale(c.tagScelto, "MNU") || !uguale(tag, "INDI") || c.selezioneRecord || c.riquadro == 14)
        return libero();
    return blocca();
}

// The name button of a person editor, on its own person.
SessoImposto nomePersona(const ContestoNome& c, ModoFinestra modo) {
    if (c.righeConiugi > 0) return blocca();
    if (!c.daElencoIndividui) return libero();
    if (c.coniugeInAttesa && modo == ModoFinestra::Nuovo) {
        if (!c.primoNodoSelezionato) return libero();
        if (uguale(c.sessoPrimoNodo, "F")) return maschio();
        if (uguale(c.sessoPrimoNodo, "M")) return femmina();
        return {0, true, true};
    }
    if (c.elencoSuFamiglia) return perParita(c.riquadro);
    return libero();
}

// A relative of the person editor's person, from its relatives button.
SessoImposto nuovoParente(const ParenteNome& p) {
    switch (p.lista) {
    case 1:
        return opposto(p.sesso);
    case 0:
        if (uguale(p.genitoreMancante, "M")) return maschio();
        if (uguale(p.genitoreMancante, "F")) return femmina();
        return libero();
    default:
        return libero();
    }
}

// A new person's editor just opened above the window that asked for the person.
SessoImposto nuovaPersona(const ContestoNome& c) {
    const SottoNuovaPersona& s = c.sotto;
    if (s.editore == Editor(TipoRecord::Fam) && c.riquadro != 14) return perParita(c.riquadro);
    if (s.editore == Editor(TipoRecord::Indi) && s.lista == 1) return opposto(s.sesso);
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

SessoImposto RegolaSesso(const ContestoNome& c, const QString& tag, ModoFinestra modo) {
    if (!c.editorIndividuo && !c.elencoIndividui) return senzaEditoreIndividuo(c, tag);
    if (c.cima == Editor(TipoRecord::Fam)) {
        if ((uguale(tag, "FAM") || uguale(tag, "INDI")) && c.riquadro != 14) return perParita(c.riquadro);
        return libero();
    }
    if (c.cima != Editor(TipoRecord::Indi)) return libero();
    switch (c.motivo) {
    case MotivoNome::NomePersona: return nomePersona(c, modo);
    case MotivoNome::NuovoParente: return nuovoParente(c.parente);
    case MotivoNome::NuovaPersona: return c.sotto.editore.Nessuna() ? libero() : nuovaPersona(c);
    case MotivoNome::Selezione: break;
    }
    return libero();
}

QString CognomePreimpostato(const ContestoNome& c) {
    if (c.cima == Editor(TipoRecord::Fam)) {
        if (c.riquadro < 2 || c.riquadro > 12 || c.riquadro % 2 != 0 || !c.membroFamiglia) return {};
        QString padre = c.membroFamiglia(c.riquadro / 2 - 1);
        return CognomeDaNome(padre);
    }
    // A child of a man, from his editor's relatives button.
    if (c.cima == Editor(TipoRecord::Indi) && c.motivo == MotivoNome::NuovoParente && c.parente.lista == 2 &&
        uguale(c.parente.sesso, "M")) {
        QString nome = c.parente.nome;
        return CognomeDaNome(nome);
    }
    return {};
}

}  // namespace stirpo

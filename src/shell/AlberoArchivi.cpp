#include "shell/AlberoArchivi.h"

#include "platform/registry/Registro.h"
#include "shell/Impostazioni.h"
#include "store/Condivise.h"
#include "store/Testi.h"

#include <QDir>
#include <QFileInfo>

namespace stirpo {

namespace {

constexpr int kVociCartella = 26;     // "dir0".."dir25"
constexpr int kVoceProgramma = 26;    // the program folder's node K26

struct TipoNodo {
    const char* tag;
    int testo;
    int icona;
};
constexpr TipoNodo kTipi[12] = {
    {"INDI", 245, 6},  {"FAM", 246, 7},   {"_GROUP", 255, 31}, {"REPO", 247, 8},
    {"SOUR", 248, 9},  {"NOTE", 249, 10}, {"OBJE", 250, 11},   {"_HIST", 251, 12},
    {"HEAD", 252, 3},  {"SUBM", 253, 4},  {"SUBN", 254, 5},    {"TAG", 736, 28},
};

QVector<NodoAlbero> gNodi;

QString voce(int n) { return registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(n)); }

// The same folder, also when written differently (a trailing separator, a link).
bool stessaCartella(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

LivelloNodo LivelloDaChiave(const QString& chiave) {
    if (chiave.startsWith(QLatin1Char('$'))) return LivelloNodo::Tipo;
    if (chiave.size() > 1 && chiave.at(0).toUpper() == QLatin1Char('K')) {
        bool numero = false;
        chiave.mid(1).toInt(&numero);
        if (numero) return LivelloNodo::Cartella;
    }
    return LivelloNodo::Archivio;
}

QString CartellaProgramma() {
    const QString cartella = CartellaDati + QStringLiteral("/Rdb");
    if (!CartellaDati.isEmpty() && !QFileInfo(cartella).isDir()) QDir().mkpath(cartella);
    return cartella;
}

QStringList ArchiviDellaCartella(const QString& cartella) {
    QStringList out;
    const QFileInfoList voci = QDir(cartella).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : voci) {
        if (f.fileName().startsWith(QLatin1Char('.'))) continue;
        if (f.suffix().compare(QLatin1String("rdb"), Qt::CaseInsensitive) != 0) continue;
        out << f.fileName();
    }
    return out;
}

QVector<NodoAlbero> NodiAlberoArchivi() {
    QString didascalie[12];
    for (int t = 0; t < 12; ++t) didascalie[t] = VocStr(kTipi[t].testo);

    const QString programma = CartellaProgramma();
    QVector<NodoAlbero> nodi;
    QStringList mostrate;
    for (int n = 0; n <= kVoceProgramma; ++n) {
        QString cartella;
        if (n == kVoceProgramma) {
            cartella = programma;
        } else {
            cartella = SenzaSeparatoreFinale(voce(n).trimmed());
            // A missing folder (an unplugged disk) shows no node and keeps its setting.
            if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) continue;
            if (stessaCartella(cartella, programma)) continue;
        }
        // A folder listed twice would give its archives twice.
        bool doppia = false;
        for (const QString& m : mostrate) doppia = doppia || stessaCartella(m, cartella);
        if (doppia) continue;
        mostrate << cartella;

        const QString chiaveCartella = QStringLiteral("K%1").arg(n);
        nodi.push_back({chiaveCartella, QString(), cartella, QString(), 29});
        for (const QString& file : ArchiviDellaCartella(cartella)) {
            const QString percorso = cartella + QLatin1Char('/') + file;
            nodi.push_back({percorso, chiaveCartella, file, file, 2});
            for (int t = 0; t < 12; ++t)
                nodi.push_back({QStringLiteral("$%1!!").arg(nodi.size() + 1), percorso, didascalie[t],
                                QString::fromLatin1(kTipi[t].tag), kTipi[t].icona});
        }
    }
    return nodi;
}

const QVector<NodoAlbero>& NodiAlberoCorrenti() { return gNodi; }

void ImpostaNodiAlberoCorrenti(const QVector<NodoAlbero>& nodi) { gNodi = nodi; }

int CercaNodoArchivio(const QVector<NodoAlbero>& nodi, const QString& percorso) {
    if (percorso.isEmpty()) return -1;
    const QString cercato = QString(percorso).replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (int i = 1; i < nodi.size(); ++i)
        if (nodi[i].chiave == cercato) return i;
    for (int i = 1; i < nodi.size(); ++i)
        if (nodi[i].chiave.compare(cercato, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool EsisteNodoArchivio(const QString& percorso) { return CercaNodoArchivio(gNodi, percorso) >= 0; }

QString PercorsoDiNodo(const QVector<NodoAlbero>& nodi, int indice, QString* cartella) {
    if (indice < 0 || indice >= nodi.size()) return {};
    auto trova = [&](const QString& chiave) -> const NodoAlbero* {
        for (const NodoAlbero& n : nodi)
            if (n.chiave == chiave) return &n;
        return nullptr;
    };
    const NodoAlbero* nodo = &nodi[indice];
    switch (LivelloDaChiave(nodo->chiave)) {
    case LivelloNodo::Cartella:
        if (cartella) *cartella = nodo->testo;
        return {};
    case LivelloNodo::Tipo:
        nodo = trova(nodo->genitore);
        if (!nodo) return {};
        [[fallthrough]];
    case LivelloNodo::Archivio:
        if (const NodoAlbero* c = trova(nodo->genitore)) {
            if (cartella) *cartella = c->testo;
            return c->testo + QLatin1Char('/') + nodo->testo;
        }
        return {};
    }
    return {};
}

QString SenzaSeparatoreFinale(const QString& percorso) {
    QString p = percorso;
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))) p.chop(1);
    return p;
}

EsitoCartella AggiungiCartellaArchivi(const QString& cartella) {
    const QString nuova = SenzaSeparatoreFinale(cartella.trimmed());
    if (nuova.isEmpty()) return EsitoCartella::Vuota;
    if (stessaCartella(nuova, CartellaProgramma())) return EsitoCartella::GiaElencata;
    int vuota = -1;
    int mancante = -1;
    for (int n = 0; n < kVociCartella; ++n) {
        const QString v = SenzaSeparatoreFinale(voce(n).trimmed());
        if (v.isEmpty()) {
            if (vuota < 0) vuota = n;
            continue;
        }
        if (v == nuova || stessaCartella(v, nuova)) return EsitoCartella::GiaElencata;
        if (mancante < 0 && !QFileInfo(v).isDir()) mancante = n;
    }
    // An entry naming a missing folder may be a disk unplugged now: it is reused only
    // when no entry is free.
    const int n = vuota >= 0 ? vuota : mancante;
    if (n < 0) return EsitoCartella::Piena;
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(n), nuova);
    return EsitoCartella::Aggiunta;
}

bool RimuoviCartellaArchivi(const QString& cartella) {
    const QString vecchia = SenzaSeparatoreFinale(cartella);
    bool tolta = false;
    for (int n = 0; n < kVociCartella; ++n) {
        const QString v = voce(n);
        if (v.isEmpty()) continue;
        if (SenzaSeparatoreFinale(v) == vecchia) {
            registry::DeleteSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(n));
            tolta = true;
        }
    }
    return tolta;
}

}  // namespace stirpo

#include "dates/ImpostazioniDate.h"
#include "files/ImpostazioniOggetti.h"
#include "gedcom/ImpostazioniGedcom.h"
#include "settings/Impostazioni.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/ImpostazioniArchivio.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// The address of a row's variable, whatever its type.
const void* variabileDi(const Impostazione& r) {
    return std::visit([](auto p) -> const void* { return p; }, r.variabile);
}

}  // namespace

TEST(RegistroImpostazioni, EveryKeyIsDeclaredOnce) {
    QSet<QString> viste;
    for (const Impostazione& r : TabellaImpostazioni()) {
        const QString k = r.sezione.toLower() + QLatin1Char('/') + r.chiave.toLower();
        EXPECT_FALSE(viste.contains(k)) << qPrintable(k);
        viste.insert(k);
    }
    EXPECT_GT(viste.size(), 100);
}

TEST(RegistroImpostazioni, EachOwnersSettingFillsTheOwnersVariable) {
    struct Caso {
        const char* chiave;
        const void* variabile;
    };
    // Settings declared by the store, the dates, the data files, GEDCOM and the main window.
    const Caso casi[] = {
        {"lin", &CodiceLingua},       {"arc", &ArchivioPredefinito},     {"pum", &OrdineListe},
        {"mlct", &LunghezzaMassimaTesto}, {"linca", &CodiceLocale},      {"cal", &CalendarioCorrente},
        {"opat", &CartellaOggetti},   {"opin", &OpzioneCopiaOggetti},    {"elor", &EliminaOriginali},
        {"gutf", &EsportaUtf8},       {"uni", &TwipPerUnita},            {"fia", &FinestraIniziale},
    };
    for (const Caso& c : casi) {
        const Impostazione* r = CercaImpostazione(SezioneGenerale, QLatin1String(c.chiave));
        ASSERT_NE(r, nullptr) << c.chiave;
        EXPECT_EQ(variabileDi(*r), c.variabile) << c.chiave;
    }
    // The passwords are declared by the store but filled by no variable.
    for (const char* k : {"pwa", "pwv"}) {
        const Impostazione* r = CercaImpostazione(SezioneGenerale, QLatin1String(k));
        ASSERT_NE(r, nullptr) << k;
        EXPECT_EQ(r->regola, Regola::NonLetta) << k;
        EXPECT_EQ(variabileDi(*r), nullptr) << k;
    }
}

#include "dates/Condivise.h"
#include "files/ImpostazioniOggetti.h"
#include "gedcom/Condivise.h"
#include "platform/registry/Registro.h"
#include "settings/Impostazioni.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/ImpostazioniArchivio.h"
#include "support/TestEnv.h"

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
        {"lin", &*CodiceLingua},       {"arc", &*ArchivioPredefinito},     {"pum", &*OrdineListe},
        {"mlct", &*LunghezzaMassimaTesto}, {"linca", &*CodiceLocale},      {"cal", &*CalendarioCorrente},
        {"opat", &*CartellaOggetti},   {"opin", &*OpzioneCopiaOggetti},    {"elor", &*EliminaOriginali},
        {"gutf", &*EsportaUtf8},       {"uni", &*TwipPerUnita},            {"fia", &*FinestraIniziale},
        {"usun", &*UsaUnicode},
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

TEST(Opzione, DefaultRuleAndWriteOrderComeFromItsOneDeclaration) {
    test::TestEnv env;
    using namespace impostazione;
    const QString S = QStringLiteral("Prova");
    const auto memorizzato = [&S](const char* k) { return registry::GetSetting(AppImpostazioni, S, QLatin1String(k)); };
    {
        // Defined against the write order, so the order can only come from the places given.
        Opzione<qint16> numero{FaseLettura::Altre, Numero(S, "num", "7", 1, 9, Riscrittura::SePredefinito).Scritta(3)};
        Opzione<QString> testo{FaseLettura::Altre, Testo(S, "tes").Scritta(2)};
        Opzione<bool> vero{FaseLettura::Altre, Vero(S, "ver").Scritta(1)};
        Opzione<quint8> sola{FaseLettura::Altre, Uno(S, "sol")};   // no place: its owner writes it alone
        Opzione<quint8> lunghezza{FaseLettura::Altre, Numero(S, "lun", "80", 30, kByte), 80};
        const Opzione<void> chiave{FaseLettura::Altre, NonLetta(S, QStringLiteral("chi"))};

        const Impostazione* r = CercaImpostazione(S, "num");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(variabileDi(*r), &*numero);   // the registry's row is the object's own
        // A start value holds until the setting is read; a key without a value is known to
        // the registry and filled by nothing.
        EXPECT_EQ(*lunghezza, 80);
        EXPECT_EQ(*sola, 0);
        const Impostazione* k = CercaImpostazione(S, "chi");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->regola, Regola::NonLetta);
        EXPECT_EQ(variabileDi(*k), nullptr);

        // The rule and the default of the declaration judge what the file holds.
        struct Caso {
            const char* memorizzato;   // nullptr: key missing
            qint16 letto;
            const char* dopo;          // what the file holds after the reading
        };
        const Caso casi[] = {
            {nullptr, 7, "7"}, {"4", 4, "4"},   {"12", 7, "7"},     {"0", 7, "7"},
            {"abc", 7, "7"},   {"8,6", 9, "8,6"}, {"9.6", 7, "7"},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.memorizzato ? c.memorizzato : "(missing)");
            registry::DeleteSetting(AppImpostazioni, S);
            if (c.memorizzato) registry::SaveSetting(AppImpostazioni, S, "num", QLatin1String(c.memorizzato));
            numero = 3;
            LeggiSezione(S);
            EXPECT_EQ(*numero, c.letto);
            EXPECT_EQ(memorizzato("num"), QLatin1String(c.dopo));
        }

        // Reading the section leaves the key without a value as the store has it.
        registry::SaveSetting(AppImpostazioni, S, "chi", "segreto");
        LeggiSezione(S);
        EXPECT_EQ(memorizzato("chi"), "segreto");

        // Writing the section follows the places, and leaves out the settings without one.
        registry::DeleteSetting(AppImpostazioni, S);
        numero = 5;
        testo = "due";
        vero = true;
        sola = 1;
        SalvaSezione(S);
        const QVector<QPair<QString, QString>> attese{{"ver", "True"}, {"tes", "due"}, {"num", "5"}};
        EXPECT_EQ(registry::GetAllSettings(AppImpostazioni, S), attese);
    }
    // Gone with their objects.
    EXPECT_EQ(CercaImpostazione(S, "num"), nullptr);
    EXPECT_EQ(CercaImpostazione(S, "chi"), nullptr);
    EXPECT_EQ(CercaImpostazione(S, "lun"), nullptr);
}
